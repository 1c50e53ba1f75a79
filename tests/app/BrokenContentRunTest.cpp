#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/StageFixtures.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct ShellRun {
  int status = -1;
  std::string out;
};

// Runs `command` through the shell with stdout and stderr captured, the one that matters in
// `out`.
ShellRun Shell(const std::string& command, const std::string& outFile, bool takeStdout) {
  std::string cmd =
      command + (takeStdout ? " >" + outFile + " 2>/dev/null" : " >/dev/null 2>" + outFile);
  ShellRun r;
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(outFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.out = ss.str();
  return r;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Overwrite(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The first half of the file, as an interrupted copy leaves it.
void Truncate(const std::string& path) {
  std::string text = Read(path);
  Overwrite(path, text.substr(0, text.size() / 2));
}

// The first `from` in the file becomes `to`.
void Replace(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = Read(path);
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << path << " holds no " << from;
  Overwrite(path, text.replace(at, from.size(), to));
}

// Whether some line of `text` that starts with `prefix` names `file`.
bool LineNames(const std::string& text, const std::string& prefix, const std::string& file) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(prefix, 0) == 0 && line.find(file) != std::string::npos) return true;
  return false;
}

struct BrokenCase {
  const char* name;
  // Breaks one file of the content folder given.
  std::function<void(const std::string& content)> breakIt;
  // The file the game's one line and the validator name.
  std::string file;
};

}  // namespace

// Content without which the game cannot be played ends a bounded run at once with status 1 and
// one line naming the file at fault, rather than waiting for a scene that never comes (and
// exiting 0 when a limit ended the wait); the validator names the same file.
TEST(BrokenContentRunTest, ContentTheGameCannotPlayWithoutEndsTheRunNamingTheFile) {
  const std::string locations = "/assets/LocationsConfig.json";
  const std::string png = "/textures/skins/classic.png";
  const BrokenCase cases[] = {
      {"truncated game scene", [](const std::string& c) { Truncate(c + "/scenes/Game.json"); },
       "scenes/Game.json"},
      {"number out of range",
       [&](const std::string& c) {
         Replace(c + locations, "\"locationsDistance\": 62", "\"locationsDistance\": 1e400");
       },
       "assets/LocationsConfig.json"},
      {"key given twice",
       [&](const std::string& c) {
         Replace(c + locations, "\"locationsDistance\": 62",
                 "\"locationsDistance\": 62, \"locationsDistance\": 40");
       },
       "assets/LocationsConfig.json"},
      {"value of the wrong type",
       [&](const std::string& c) {
         Replace(c + locations, "\"locationsDistance\": 62", "\"locationsDistance\": \"far\"");
       },
       "assets/LocationsConfig.json"},
      {"truncated hole rig",
       [](const std::string& c) { Truncate(c + "/templates/hole/hole_rig.json"); },
       "templates/hole/hole_rig.json"},
      {"truncated skin catalogue",
       [](const std::string& c) { Truncate(c + "/assets/GameResources.json"); },
       "assets/GameResources.json"},
      {"truncated skin", [](const std::string& c) { Truncate(c + "/assets/skins/classic.json"); },
       "assets/skins/classic.json"},
      {"skin texture that is no PNG",
       [&](const std::string& c) { Overwrite(c + png, "not an image"); },
       "textures/skins/classic.png"},
      {"empty skin texture", [&](const std::string& c) { Overwrite(c + png, ""); },
       "textures/skins/classic.png"},
      {"truncated skin texture", [&](const std::string& c) { Truncate(c + png); },
       "textures/skins/classic.png"},
      {"skin texture with damaged image data",
       [&](const std::string& c) {
         std::string bytes = Read(c + png);
         size_t data = bytes.find("IDAT");
         ASSERT_NE(data, std::string::npos);
         for (size_t i = data + 8; i < std::min(bytes.size(), data + 40); ++i) bytes[i] = '\xff';
         Overwrite(c + png, bytes);
       },
       "textures/skins/classic.png"},
      {"truncated chest room",
       [](const std::string& c) { Truncate(c + "/templates/ui/chest/chest_room.json"); },
       "templates/ui/chest/chest_room.json"},
      {"game scene deleted", [](const std::string& c) { fs::remove(c + "/scenes/Game.json"); },
       "scenes/Game.json"},
      {"game scene with no roots",
       [](const std::string& c) { Overwrite(c + "/scenes/Game.json", R"({"roots": []})"); },
       "scenes/Game.json"},
      {"truncated loading scene",
       [](const std::string& c) { Truncate(c + "/scenes/Loading.json"); }, "scenes/Loading.json"},
      {"loading scene with no roots",
       [](const std::string& c) { Overwrite(c + "/scenes/Loading.json", R"({"roots": []})"); },
       "scenes/Loading.json"},
      {"build without the game scene",
       [](const std::string& c) { Overwrite(c + "/build.json", R"({"scenes": ["Loading"]})"); },
       "build.json"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir content, data;
    CopyShippedContent(content);
    c.breakIt(content.path());
    if (::testing::Test::HasFatalFailure()) return;

    // Bounded in game time, so a run that waits fails here in seconds instead of hanging.
    ShellRun game = Shell(std::string(QUILLMOOR_BINARY) +
                              " --headless --autoplay --seconds 30 --levels 1 --content " +
                              content.path() + " --data-dir " + data.path(),
                          data / "stderr.txt", false);
    EXPECT_EQ(game.status, 1) << game.out;
    EXPECT_EQ(std::count(game.out.begin(), game.out.end(), '\n'), 1) << game.out;
    EXPECT_TRUE(LineNames(game.out, "", c.file + ": ")) << game.out;

    ShellRun validator =
        Shell(std::string(QUILLMOOR_VALIDATOR) + " " + content.path(), data / "validate.txt", true);
    EXPECT_EQ(validator.status, 1) << validator.out;
    EXPECT_TRUE(LineNames(validator.out, "error: ", c.file)) << validator.out;
  }
}

// A stage whose file is a device is refused with one error naming it, unread, and left out of
// its level; with nothing else to play the run ends as a failure.
TEST(BrokenContentRunTest, AStageThatIsADeviceIsRefusedUnread) {
  TempDir content, data;
  CopyShippedContent(content);
  OnlyLocation(content, "ring");
  fs::remove(content / "templates/locations/ring.json");
  fs::create_symlink("/dev/zero", content / "templates/locations/ring.json");
  ShellRun game = Shell(std::string(QUILLMOOR_BINARY) +
                            " --headless --autoplay --seconds 30 --levels 1 --content " +
                            content.path() + " --data-dir " + data.path(),
                        data / "stderr.txt", false);
  EXPECT_EQ(game.status, 1) << game.out;
  EXPECT_TRUE(LineNames(game.out, "[error] ", "templates/locations/ring.json: not a regular file"))
      << game.out;
  EXPECT_TRUE(LineNames(game.out, "[error] ", "level 1 has no location to play")) << game.out;
}
