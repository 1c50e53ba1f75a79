// Reads the include lines of engine/, game/ and app/ against the folders' ranks. A folder
// includes its own files, the folders it stands on and, through them, whatever those stand on;
// nothing else, so a lower folder never reaches a higher one or a peer. The table is the one
// docs/ARCHITECTURE.md shows, row for row.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rank {
  std::string folder;
  std::vector<std::string> standsOn;  // "engine" and "game" name every folder of that layer
};

// From the bottom up.
const std::vector<Rank> kRanks = {
    {"engine/core", {}},
    {"engine/input", {"engine/core"}},
    {"engine/store", {"engine/core"}},
    {"engine/app", {"engine/input"}},
    {"engine/data", {"engine/app"}},
    {"engine/anim", {"engine/data"}},
    {"engine/audio", {"engine/data"}},
    {"engine/render", {"engine/data"}},
    {"engine/tween", {"engine/data"}},
    {"engine/physics", {"engine/render"}},
    {"engine/sdk", {"engine/render"}},
    {"engine/ui", {"engine/anim", "engine/render"}},
    {"engine/platform", {"engine/sdk", "engine/ui"}},
    {"game/core", {"engine"}},
    {"game/skins", {"game/core"}},
    {"game/gameplay", {"game/skins"}},
    {"game/levels", {"game/gameplay"}},
    {"game/devtools", {"game/levels"}},
    {"game/flow", {"game/levels"}},
    {"game/services", {"game/levels"}},
    {"game/sequences", {"game/devtools", "game/flow"}},
    {"game/ui", {"game/sequences", "game/services"}},
    {"app", {"game"}},
};

bool Ranked(const std::string& folder) {
  for (const Rank& r : kRanks)
    if (r.folder == folder) return true;
  return false;
}

// Every folder that `folder` may include, itself aside.
std::set<std::string> Reach(const std::string& folder) {
  std::set<std::string> reach;
  std::function<void(const std::string&)> add = [&](const std::string& name) {
    for (const Rank& r : kRanks) {
      bool named = r.folder == name || r.folder.rfind(name + "/", 0) == 0;
      if (!named || !reach.insert(r.folder).second) continue;
      for (const std::string& below : r.standsOn) add(below);
    }
  };
  for (const Rank& r : kRanks)
    if (r.folder == folder)
      for (const std::string& below : r.standsOn) add(below);
  return reach;
}

// "engine/physics" for engine/physics/Collider.h; everything under app/ is "app".
std::string FolderOf(const std::string& path) {
  auto slash = path.find('/');
  if (slash == std::string::npos) return path;
  if (path.compare(0, slash, "app") == 0) return "app";
  auto second = path.find('/', slash + 1);
  return second == std::string::npos ? path.substr(0, slash) : path.substr(0, second);
}

// The rule an include line in `file` breaks, or "" when it keeps them all.
std::string BrokenRule(const std::string& file, const std::string& line) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
  std::smatch m;
  if (!std::regex_search(line, m, include)) return "";
  const std::string from = FolderOf(file);
  const std::string header = m[2];
  if (m[1] == "<") {
    // Standard headers have neither a dot nor a folder in their names.
    bool standard = header.find_first_of("./") == std::string::npos;
    if (from.rfind("game/", 0) == 0 && !standard)
      return "game/ includes no header but the standard library's and our own";
    return "";
  }
  bool rooted = header.rfind("engine/", 0) == 0 || header.rfind("game/", 0) == 0 ||
                header.rfind("app/", 0) == 0;
  if (!rooted || header.find("..") != std::string::npos)
    return "includes name their file from the source root, never relative to the includer";
  const std::string to = FolderOf(header);
  if (to == "app" && from != "app") return "nothing under engine/ or game/ includes app/";
  if (!Ranked(from)) return from + " has no rank in the table";
  if (!Ranked(to)) return to + " has no rank in the table";
  if (to == from || Reach(from).count(to)) return "";
  std::string on;
  for (const Rank& r : kRanks)
    if (r.folder == from)
      for (const std::string& below : r.standsOn) on += (on.empty() ? "" : ", ") + below;
  return from + " does not stand on " + to + " (it stands on " + (on.empty() ? "nothing" : on) +
         ")";
}

const fs::path kRoot = QUILLMOOR_SOURCE_DIR;

TEST(Layering, EveryIncludeKeepsTheRanks) {
  for (const char* top : {"engine", "game", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), kRoot).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::string rule = BrokenRule(file, line);
        if (!rule.empty()) ADD_FAILURE() << file << ":" << number << ": " << line << "\n  " << rule;
      }
    }
  }
}

// The includes that once slipped through, and a few that the ranks allow without naming them.
TEST(Layering, NamesTheRuleEachWrongIncludeBreaks) {
  struct Case {
    const char* file;
    const char* line;
    const char* rule;  // a part of the message; "" when the include is allowed
  };
  const Case cases[] = {
      {"game/gameplay/HoleController.cpp", "#include <SDL2/SDL.h>", "standard library"},
      {"game/gameplay/HoleController.cpp", "#include <btBulletDynamicsCommon.h>",
       "standard library"},
      {"game/gameplay/HoleController.cpp", "#include <nlohmann/json.hpp>", "standard library"},
      {"engine/core/Object.cpp", "#include \"app/GameSession.h\"", "includes app/"},
      {"game/ui/MainScreen.cpp", "#include \"app/AutoplayBot.h\"", "includes app/"},
      {"game/core/GameEvents.cpp", "#include \"../ui/TotalBlocksPanel.h\"", "never relative"},
      {"game/core/GameEvents.cpp", "#include \"GameEvents.h\"", "never relative"},
      {"engine/physics/Collider.cpp", "#include \"engine/ui/Text.h\"",
       "engine/physics does not stand on engine/ui"},
      {"engine/data/Resources.cpp", "#include \"engine/store/KeyValueStore.h\"",
       "engine/data does not stand on engine/store"},
      {"engine/core/Object.cpp", "#include \"engine/app/Application.h\"",
       "engine/core does not stand on engine/app"},
      {"game/core/GameEvents.cpp", "#include \"game/gameplay/BoxBehaviour.h\"",
       "game/core does not stand on game/gameplay"},
      {"engine/ui/Text.cpp", "#include \"game/core/GameEvents.h\"",
       "engine/ui does not stand on game/core"},
      {"engine/elsewhere/Window.cpp", "#include \"engine/core/Log.h\"", "no rank"},
      {"engine/ui/Button.cpp", "#include \"engine/input/Input.h\"", ""},
      {"game/ui/MainScreen.cpp", "#include \"engine/store/KeyValueStore.h\"", ""},
      {"game/ui/MainScreen.cpp", "#include \"game/flow/GameEventsHandler.h\"", ""},
      {"game/ui/MainScreen.cpp", "#include <vector>", ""},
      {"app/WindowedRun.cpp", "#include <SDL2/SDL.h>", ""},
      {"app/GameSession.cpp", "#include \"game/ui/MainScreen.h\"", ""},
      {"engine/render/Texture.cpp", "#include <GLES3/gl3.h>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.line);
    std::string rule = BrokenRule(c.file, c.line);
    if (*c.rule == '\0')
      EXPECT_EQ(rule, "");
    else
      EXPECT_NE(rule.find(c.rule), std::string::npos) << rule;
  }
}

TEST(Layering, TheRanksStandOnFoldersBelowThemOnly) {
  std::set<std::string> seen;
  for (const Rank& r : kRanks) {
    SCOPED_TRACE(r.folder);
    for (const std::string& below : r.standsOn) {
      bool layer = below == "engine" || below == "game";
      EXPECT_TRUE(layer || seen.count(below)) << below << " is not a folder ranked lower";
    }
    EXPECT_EQ(Reach(r.folder).count(r.folder), 0u) << "a folder that reaches itself";
    seen.insert(r.folder);
  }
}

// The ranks table in docs/ARCHITECTURE.md: rows of "| folder | stands on |", "—" for nothing.
std::vector<Rank> DocumentedRanks() {
  std::ifstream in(kRoot / "docs" / "ARCHITECTURE.md");
  std::vector<Rank> ranks;
  const std::regex row(R"(^\|\s*((?:engine|game)/[a-z]+|app)\s*\|\s*([^|]*?)\s*\|\s*$)");
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, m, row)) continue;
    Rank r{m[1], {}};
    const std::string on = m[2];
    const std::regex name(R"((?:engine|game)(?:/[a-z]+)?)");
    for (auto it = std::sregex_iterator(on.begin(), on.end(), name); it != std::sregex_iterator();
         ++it)
      r.standsOn.push_back(it->str());
    ranks.push_back(std::move(r));
  }
  return ranks;
}

TEST(Layering, TheArchitectureDocumentShowsTheseRanks) {
  std::vector<Rank> documented = DocumentedRanks();
  ASSERT_EQ(documented.size(), kRanks.size()) << "rows in docs/ARCHITECTURE.md's ranks table";
  for (size_t i = 0; i < kRanks.size(); ++i) {
    EXPECT_EQ(documented[i].folder, kRanks[i].folder) << "row " << i + 1;
    EXPECT_EQ(documented[i].standsOn, kRanks[i].standsOn) << kRanks[i].folder;
  }
}

}  // namespace
