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

// One row of the table: a folder and the folders it stands on directly. Reach works out the
// indirect ones, so a row need not repeat what its own entries already stand on.
struct Rank {
  std::string folder;
  std::vector<std::string> standsOn;  // "engine" and "game" name every folder of that layer
};

// From the bottom up.
const std::vector<Rank> kRanks = {
    {"engine/core", {}},
    {"engine/geometry", {"engine/core"}},
    {"engine/reflect", {"engine/core"}},
    {"engine/input", {"engine/core"}},
    {"engine/store", {"engine/core"}},
    {"engine/loop", {"engine/input"}},
    {"engine/content", {"engine/reflect"}},
    {"engine/scene", {"engine/loop", "engine/content"}},
    {"engine/anim", {"engine/content"}},
    {"engine/audio", {"engine/content"}},
    {"engine/render", {"engine/loop", "engine/content", "engine/geometry"}},
    {"engine/tween", {"engine/loop", "engine/content"}},
    {"engine/physics", {"engine/loop", "engine/content", "engine/geometry"}},
    {"engine/sdk", {"engine/render"}},
    {"engine/platform/desktop", {"engine/audio", "engine/sdk"}},
    {"engine/platform/web", {"engine/sdk"}},
    {"engine/ui", {"engine/anim", "engine/render"}},
    {"game/core", {"engine"}},
    {"game/skins", {"game/core"}},
    {"game/gameplay", {"game/skins"}},
    {"game/levels", {"game/gameplay"}},
    {"game/flow", {"game/levels"}},
    {"game/devtools", {"game/flow"}},
    {"game/services", {"game/levels"}},
    {"game/sequences", {"game/devtools", "game/flow"}},
    {"game/ui", {"game/sequences", "game/services"}},
    {"app/bot", {"game"}},
    {"app/report", {"game"}},
    {"app", {"app/bot", "app/report"}},
    {"app/web", {"app"}},
};

bool Ranked(const std::string& folder) {
  for (const Rank& r : kRanks)
    if (r.folder == folder) return true;
  return false;
}

// Every folder that `folder` may include, itself aside.
std::set<std::string> Reach(const std::string& folder) {
  // Holds each ranked folder found so far. It also ends the recursion, since a folder already in
  // it is not expanded again, even if the table held a cycle.
  std::set<std::string> reach;
  std::function<void(const std::string&)> add = [&](const std::string& name) {
    for (const Rank& r : kRanks) {
      // "engine" and "game" name a whole layer; any other name is one folder.
      bool layer = name == "engine" || name == "game";
      // The slash keeps the match to folders inside the layer. "app" is not a layer name here, so
      // standing on "app" gives that one folder and not app/web.
      bool named = r.folder == name || (layer && r.folder.rfind(name + "/", 0) == 0);
      if (!named || !reach.insert(r.folder).second) continue;
      for (const std::string& below : r.standsOn) add(below);
    }
  };
  // The walk starts from the folder's own entries, not from the folder, so it turns up in its own
  // result only through a cycle. An unranked folder gets an empty set.
  for (const Rank& r : kRanks)
    if (r.folder == folder)
      for (const std::string& below : r.standsOn) add(below);
  return reach;
}

// "engine/physics" for engine/physics/Collider.h, "app" for app/GameSession.h; a folder's own
// subfolders (engine/render/gl) share its rank.
std::string FolderOf(const std::string& path) {
  // Examples: engine/render/gl/ShadowMap.cpp gives "engine/render", and
  // engine/platform/desktop/Window.cpp gives "engine/platform/desktop". A file lying directly in
  // engine/platform/ has no third slash and gives "engine/platform", which has no row in the
  // table.
  auto slash = path.find('/');
  if (slash == std::string::npos) return path;
  auto second = path.find('/', slash + 1);
  // Each platform is a folder of its own under engine/platform/.
  if (path.rfind("engine/platform/", 0) == 0 && second != std::string::npos) {
    auto third = path.find('/', second + 1);
    if (third != std::string::npos) return path.substr(0, third);
  }
  return second == std::string::npos ? path.substr(0, slash) : path.substr(0, second);
}

// The rule an include line in `file` breaks, or "" when it keeps them all.
std::string BrokenRule(const std::string& file, const std::string& line) {
  // Group 1 is the opening mark, which tells the two kinds of include apart, and group 2 is the
  // header's name. Blanks around the # are allowed, but a line that starts with a comment does not
  // match. The regex is static because this runs for every line of the source tree.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
  std::smatch m;
  if (!std::regex_search(line, m, include)) return "";
  const std::string from = FolderOf(file);
  const std::string header = m[2];
  if (m[1] == "<") {
    // Standard headers have neither a dot nor a folder in their names.
    bool standard = header.find_first_of("./") == std::string::npos;
    // Under game/ a C header such as <math.h> also breaks the rule because of its dot; <cmath>
    // passes.
    if (from.rfind("game/", 0) == 0 && !standard)
      return "game/ includes no header but the standard library's and our own";
    // SDL is the platform: window, events, audio, controllers. The program may open it too.
    bool sdl = header.rfind("SDL", 0) == 0;
    if (sdl && from.rfind("engine/", 0) == 0 && from.rfind("engine/platform/", 0) != 0)
      return "SDL headers belong to engine/platform/ alone";
    // Only the GL room of render talks to OpenGL.
    bool gl =
        header.rfind("GL", 0) == 0 || header.rfind("EGL/", 0) == 0 || header.rfind("KHR/", 0) == 0;
    // This has to test the file's path: FolderOf folds engine/render/gl into engine/render, so
    // `from` cannot tell the two apart.
    if (from == "engine/render" && gl && file.rfind("engine/render/gl/", 0) != 0)
      return "only engine/render/gl/ includes a GL header";
    // Angle-bracket includes end here and are never looked up in the ranks.
    return "";
  }
  bool rooted = header.rfind("engine/", 0) == 0 || header.rfind("game/", 0) == 0 ||
                header.rfind("app/", 0) == 0;
  // The search for ".." also turns down a path that starts at the root and then climbs, such as
  // engine/../game/X.h.
  if (!rooted || header.find("..") != std::string::npos)
    return "includes name their file from the source root, never relative to the includer";
  const std::string to = FolderOf(header);
  auto inApp = [](const std::string& folder) { return folder.rfind("app", 0) == 0; };
  // Stands before the rank checks so that the message names this rule. Otherwise engine/core
  // including app/GameSession.h would be reported as a folder it does not stand on, and the cases
  // below expect the text "includes app/".
  if (inApp(to) && !inApp(from)) return "nothing under engine/ or game/ includes app/";
  // A new folder needs a row in kRanks before its files may include any project header, even one
  // of its own.
  if (!Ranked(from)) return from + " has no rank in the table";
  if (!Ranked(to)) return to + " has no rank in the table";
  // Reach leaves the folder itself out, so a folder's includes of its own files need their own
  // test.
  if (to == from || Reach(from).count(to)) return "";
  // Lists the direct entries only, as the table does. For engine/physics this reads "engine/loop,
  // engine/content, engine/geometry", though it also reaches engine/core through them.
  std::string on;
  for (const Rank& r : kRanks)
    if (r.folder == from)
      for (const std::string& below : r.standsOn) on += (on.empty() ? "" : ", ") + below;
  return from + " does not stand on " + to + " (it stands on " + (on.empty() ? "nothing" : on) +
         ")";
}

// The macro has to be defined by the build as the source tree's root; both the walk and the
// document's path start from it.
const fs::path kRoot = QUILLMOOR_SOURCE_DIR;

TEST(Layering, EveryIncludeKeepsTheRanks) {
  for (const char* top : {"engine", "game", "app"}) {
    // The iterator throws if the folder does not exist, so a wrong root fails the test instead of
    // passing with no files read.
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
      auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      // The generic form has forward slashes on every platform, which FolderOf and the prefix
      // tests rely on.
      const std::string file = fs::relative(entry.path(), kRoot).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::string rule = BrokenRule(file, line);
        // ADD_FAILURE does not stop the test, so one run lists every broken include with its file
        // and line.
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
  // The files named here need not exist, because BrokenRule works on the two strings alone.
  const Case cases[] = {
      {"game/gameplay/HoleController.cpp", "#include <SDL2/SDL.h>", "standard library"},
      {"game/gameplay/HoleController.cpp", "#include <btBulletDynamicsCommon.h>",
       "standard library"},
      {"game/gameplay/HoleController.cpp", "#include <nlohmann/json.hpp>", "standard library"},
      {"engine/core/Object.cpp", "#include \"app/GameSession.h\"", "includes app/"},
      {"game/ui/MainScreen.cpp", "#include \"app/AutoplayBot.h\"", "includes app/"},
      {"game/ui/MainScreen.cpp", "#include \"app/bot/AutoplayBot.h\"", "includes app/"},
      {"engine/scene/SceneLoader.cpp", "#include \"app/report/RunReport.h\"", "includes app/"},
      {"game/core/GameEvents.cpp", "#include \"../ui/TotalBlocksPanel.h\"", "never relative"},
      {"game/core/GameEvents.cpp", "#include \"GameEvents.h\"", "never relative"},
      {"engine/physics/Collider.cpp", "#include \"engine/ui/Text.h\"",
       "engine/physics does not stand on engine/ui"},
      {"engine/content/Resources.cpp", "#include \"engine/store/KeyValueStore.h\"",
       "engine/content does not stand on engine/store"},
      {"engine/content/Resources.cpp", "#include \"engine/scene/SceneLoader.h\"",
       "engine/content does not stand on engine/scene"},
      {"engine/reflect/TypeRegistry.cpp", "#include \"engine/content/Resources.h\"",
       "engine/reflect does not stand on engine/content"},
      {"engine/physics/MeshCollider.h", "#include \"engine/render/Texture.h\"",
       "engine/physics does not stand on engine/render"},
      {"engine/render/Camera.cpp", "#include <GLES3/gl3.h>", "engine/render/gl/"},
      {"app/bot/AutoplayBot.cpp", "#include \"app/GameSession.h\"",
       "app/bot does not stand on app"},
      {"app/report/RunReport.cpp", "#include \"app/bot/AutoplayBot.h\"",
       "app/report does not stand on app/bot"},
      {"engine/core/Object.cpp", "#include \"engine/loop/Application.h\"",
       "engine/core does not stand on engine/loop"},
      {"engine/render/Texture.cpp", "#include <SDL2/SDL.h>", "engine/platform/ alone"},
      {"engine/sdk/LocalAnalytics.cpp", "#include <SDL.h>", "engine/platform/ alone"},
      {"engine/sdk/Haptics.cpp", "#include \"engine/platform/desktop/LocalHaptics.h\"",
       "engine/sdk does not stand on engine/platform/desktop"},
      {"engine/platform/desktop/Window.cpp", "#include <SDL2/SDL.h>", ""},
      {"engine/platform/desktop/MixerAudio.cpp", "#include \"engine/audio/Sound.h\"", ""},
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
      {"engine/render/gl/ShadowMap.cpp", "#include <GLES3/gl3.h>", ""},
      {"engine/render/gl/RenderSystem.cpp", "#include \"engine/geometry/Mesh.h\"", ""},
      {"app/GameSession.cpp", "#include \"app/report/RunReport.h\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.line);
    std::string rule = BrokenRule(c.file, c.line);
    // An allowed include needs an exact comparison: searching for an empty part succeeds in any
    // message, so the other branch would pass whatever came back.
    if (*c.rule == '\0')
      EXPECT_EQ(rule, "");
    else
      EXPECT_NE(rule.find(c.rule), std::string::npos) << rule;
  }
}

TEST(Layering, TheRanksStandOnFoldersBelowThemOnly) {
  // The folders of the rows already passed. A row may stand only on these, which ties the order of
  // kRanks to its meaning: moving a row above one it stands on fails here.
  std::set<std::string> seen;
  for (const Rank& r : kRanks) {
    SCOPED_TRACE(r.folder);
    for (const std::string& below : r.standsOn) {
      // Layer names have no row of their own, so they can't be found in `seen` and are let through
      // here.
      bool layer = below == "engine" || below == "game";
      EXPECT_TRUE(layer || seen.count(below)) << below << " is not a folder ranked lower";
    }
    // Covers what the layer names let through. If engine/core stood on "engine", the check above
    // would accept it, but Reach would then lead back to engine/core.
    EXPECT_EQ(Reach(r.folder).count(r.folder), 0u) << "a folder that reaches itself";
    seen.insert(r.folder);
  }
}

// The ranks table in docs/ARCHITECTURE.md: rows of "| folder | stands on |", "—" for nothing.
std::vector<Rank> DocumentedRanks() {
  // If the document can't be opened, the loop reads nothing and the empty result fails the size
  // check in the test below.
  std::ifstream in(kRoot / "docs" / "ARCHITECTURE.md");
  std::vector<Rank> ranks;
  // Matches rows of exactly two cells whose first is a folder name, so the table's heading and
  // rule lines drop out, as does ordinary text. The lazy second group leaves the blanks before the
  // last bar outside the cell.
  const std::regex row(
      R"(^\|\s*((?:engine|game)/[a-z/]+|app(?:/[a-z]+)?)\s*\|\s*([^|]*?)\s*\|\s*$)");
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, m, row)) continue;
    Rank r{m[1], {}};
    // A named copy, because the iterator below points into this string while it runs.
    const std::string on = m[2];
    // Picks the names out of the cell whatever separates them, so a dash gives an empty list,
    // equal to {} in kRanks. It takes one folder below the layer at most, which covers every name
    // the standsOn lists use now.
    const std::regex name(R"((?:engine|game|app)(?:/[a-z]+)?)");
    for (auto it = std::sregex_iterator(on.begin(), on.end(), name); it != std::sregex_iterator();
         ++it)
      r.standsOn.push_back(it->str());
    ranks.push_back(std::move(r));
  }
  return ranks;
}

TEST(Layering, TheArchitectureDocumentShowsTheseRanks) {
  std::vector<Rank> documented = DocumentedRanks();
  // ASSERT and not EXPECT: the loop indexes both lists by the same i, and a shorter document would
  // be read past its end.
  ASSERT_EQ(documented.size(), kRanks.size()) << "rows in docs/ARCHITECTURE.md's ranks table";
  for (size_t i = 0; i < kRanks.size(); ++i) {
    EXPECT_EQ(documented[i].folder, kRanks[i].folder) << "row " << i + 1;
    // Vectors compare in order, so the document must list a row's folders in the same sequence as
    // kRanks, not merely the same set.
    EXPECT_EQ(documented[i].standsOn, kRanks[i].standsOn) << kRanks[i].folder;
  }
}

}  // namespace
