#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/store/KeyValueStore.h"
#include "support/HangWatchdog.h"
#include "support/TempDir.h"
#include "support/WallBound.h"

namespace {

struct RunResult {
  int status = -1;
  std::string err;
};

// A data directory of the tests' own, so no run touches the player's.
std::string TestDataDir() {
  return ProcessScratch() + "/quillmoor-main-run";
}

// Runs the game binary through the shell with no display, so it behaves as on CI; `env` adds
// variables ("NAME=value"). The data directory is the tests' own unless `args` names one.
RunResult RunGame(const std::string& args, const std::string& env = "") {
  std::string errFile = ProcessScratch() + "/quillmoor_run.err";
  std::string data =
      args.find("--data-dir") == std::string::npos ? " --data-dir " + TestDataDir() : "";
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " " +
                    WallBound() + QUILLMOOR_BINARY + " " + args + data + " >/dev/null 2>" + errFile;
  RunResult r;
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

// A data directory that is a file.
std::string FileDir() {
  std::string path = ProcessScratch() + "/quillmoor-data-file";
  std::ofstream(path) << "a file";
  return path;
}

// A data directory whose store file is a database of something else.
std::string ForeignDir() {
  std::string dir = ProcessScratch() + "/quillmoor-data-foreign";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  sqlite3* db = nullptr;
  sqlite3_open((dir + "/prefs.sqlite3").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return dir;
}

}  // namespace

// The earliest frames shown already hold the built field: orange boxes on the ground.
TEST(MainRunTest, ScreenshotsAreWrittenWithoutADisplayAndShowTheField) {
  // Past the first start, whose privacy panel would stand in front of the field.
  std::filesystem::create_directories(TestDataDir());
  engine::KeyValueStore::Open(TestDataDir() + "/prefs.sqlite3")->SetInt("PrivacyPolicy", 1);
  struct Case {
    std::string args;
    int width, height;
  } cases[] = {
      {"--screenshot {} --frames 1", 540, 960},
      {"--headless --frames 2 --screenshot {}", 1080, 1920},
      // Far enough in that play has begun: the world is still there when the picture is taken.
      {"--headless --frames 30 --screenshot {}", 1080, 1920},
  };
  for (const Case& c : cases) {
    std::string path = ProcessScratch() + "/quillmoor_shot.png";
    std::remove(path.c_str());
    std::string args = c.args;
    args.replace(args.find("{}"), 2, path);
    RunResult r = RunGame(args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    engine::LogCapture quiet;
    auto shot = engine::Texture::Load(path);
    ASSERT_NE(shot, nullptr) << args;
    EXPECT_EQ(shot->width(), c.width) << args;
    EXPECT_EQ(shot->height(), c.height) << args;
    int orange = 0;
    const auto& px = shot->pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      if (px[i] > 200 && px[i + 1] > 90 && px[i + 1] < 190 && px[i + 2] < 90) ++orange;
    EXPECT_GT(orange, static_cast<int>(px.size() / 4 / 1000)) << args << ": no boxes shown";
  }
}

TEST(MainRunTest, FailuresAreReportedNotSwallowed) {
  struct Case {
    std::string args;
    int status;
    std::string says;
    std::string env;
  } cases[] = {
      {"", 2, "run: quillmoor --headless --autoplay --levels 3 --report r.json", ""},
      {"--screenshot /nonexistent-dir/shot.png", 1, "cannot write the screenshot", ""},
      // A full disk shows only when the file is written and closed.
      {"--screenshot /dev/full", 1, "cannot write the screenshot", ""},
      {"--headless --frames 2 --screenshot /dev/full", 1, "cannot write the screenshot", ""},
      // No run whose progress could not be kept.
      {"--headless --frames 2 --data-dir " + FileDir(), 1, "not a directory", ""},
      {"--headless --frames 2 --data-dir " + ForeignDir(), 1, "something else", ""},
      // A video driver named: SDL decides, and its refusal is the error.
      {"--frames 2", 1, "cannot open a window", "SDL_VIDEODRIVER=no-such-driver"},
  };
  for (const Case& c : cases) {
    RunResult r = RunGame(c.args, c.env);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
  }
}

// Two games saving the same keys would each lose the other's progress: the second is refused.
TEST(MainRunTest, ASecondRunOnADataDirectoryInUseIsRefused) {
  std::string dir = ProcessScratch() + "/quillmoor-in-use";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // Until interrupted: its frames count only once a level stands, behind the privacy panel.
    execl(QUILLMOOR_BINARY, QUILLMOOR_BINARY, "--headless", "--frames", "1000000000", "--data-dir",
          dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The store is opened once the directory is held; trying the lock here could refuse the first
  // run instead (bounded: a run that never gets there fails below).
  for (int i = 0; i < 500 && !std::filesystem::exists(dir + "/prefs.sqlite3"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  RunResult second = RunGame("--headless --frames 2 --data-dir " + dir);
  kill(first, SIGINT);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run quits in order";
  EXPECT_EQ(second.status, 1) << second.err;
  EXPECT_NE(second.err.find("\"" + dir + "\" is in use"), std::string::npos) << second.err;
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
  // Once the first has gone, the directory is free again.
  EXPECT_EQ(RunGame("--headless --frames 2 --data-dir " + dir).status, 0);
}

// Saves that start failing mid-run (a disk that fills): the run plays on, says so in one line,
// and does not end as a success.
TEST(MainRunTest, SavesFailingInPlayAreToldOnceAndEndTheRunWithStatusOne) {
  std::string dir = ProcessScratch() + "/quillmoor-full-disk";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    for (const char* sql :
         {"CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
          "INSERT INTO kv VALUES ('PrivacyPolicy', 1)",
          // Full from the end of the first level on.
          "CREATE TRIGGER full BEFORE INSERT ON kv WHEN NEW.key = 'LevelComplete' AND "
          "NEW.value > 1 BEGIN SELECT RAISE(ABORT, 'disk is full'); END"})
      EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }
  RunResult r = RunGame("--headless --autoplay --levels 3 --seed 3 --data-dir " + dir);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("disk is full"), std::string::npos) << r.err;
  auto store = engine::KeyValueStore::Open(dir + "/prefs.sqlite3");
  EXPECT_EQ(store->GetInt("LevelComplete"), 1) << "what was saved before the disk filled";
}

TEST(MainRunTest, InterruptQuitsInOrder) {
  // Job control keeps the shell from starting the run with SIGINT ignored.
  std::string cmd = "set -m; " + std::string(QUILLMOOR_BINARY) + " --data-dir " + TestDataDir() +
                    " --headless --frames 1000000000 >/dev/null 2>&1 & pid=$!; sleep 0.5; "
                    "kill -INT $pid; wait $pid";
  int raw = std::system(("bash -c '" + cmd + "'").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLMOOR_SANITIZED_BUILD 1
#endif
#endif

TEST(MainRunTest, WindowedRunKeepsMemoryFlatAfterWarmUp) {
#ifdef QUILLMOOR_SANITIZED_BUILD
  // Shadow memory and the freed-memory quarantine grow with the run on their own, and 2000
  // real-time frames take minutes there: resident memory says nothing about pacing.
  GTEST_SKIP() << "resident memory is not meaningful in a sanitizer build";
#endif
  // Real-time frames, minutes of them on two cores; the run is bounded on its own.
  HangWatchdog::Allow(0);
  // The windowed loop with a swap that never waits: without pacing, frames queue up in the
  // driver and resident memory climbs by the frame. On the biggest stage, whose first end
  // (new screens, glyphs and effects) falls within the run.
  std::string dir = ProcessScratch() + "/quillmoor_windowed";
  std::string report = dir + "/report.json";
  std::string cmd = "rm -rf " + dir + " && mkdir -p " + dir + " && SDL_VIDEODRIVER=offscreen " +
                    WallBound(540) + QUILLMOOR_BINARY +
                    " --autoplay --frames 2000 --stage bonus_field --data-dir " + dir +
                    " --report " + report + " >/dev/null 2>&1";
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  ASSERT_EQ(WEXITSTATUS(raw), 0);
  std::ifstream in(report);
  nlohmann::json j = nlohmann::json::parse(in);
  // Frames before the level stands are not counted against --frames.
  EXPECT_GE(j["frames"].get<int>(), 2000);
  double warm = j["residentMBAfterWarmup"].get<double>();
  double end = j["residentMBAtEnd"].get<double>();
  EXPECT_GT(warm, 0.0);
  // Some slack for the allocator and the driver's caches; a leak per frame is far above it.
  EXPECT_LT(end, warm * 1.10) << "after warm-up " << warm << " MB, at the end " << end << " MB";
}

TEST(MainRunTest, APlayedLevelEndsWithACleanTeardown) {
  // Objects with bodies and colliders, parents and children, are all alive at exit; a sanitizer
  // build reports any of them read after it was freed.
  std::string dir = ProcessScratch() + "/quillmoor-teardown";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunResult r = RunGame(
      "--headless --autoplay --levels 1 --seconds 300 --stage-budget 60 --seed 3 "
      "--data-dir " +
      dir + " --report " + dir + "/report.json");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The level was played, not cut short by the bound on game time.
  std::ifstream in(dir + "/report.json");
  nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["levelsCompleted"], 1);
}

TEST(MainRunTest, AVerboseRunTellsEachLaunchAndFallenBoxAsTheReportCountsThem) {
  std::string dir = ProcessScratch() + "/quillmoor-verbose";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunResult r = RunGame(
      "--headless --autoplay --levels 1 --seconds 300 --stage-budget 60 --seed 3 --verbose "
      "--data-dir " +
      dir + " --report " + dir + "/report.json");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(dir + "/report.json");
  nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  auto lines = [&](const std::string& fragment) {
    int n = 0;
    for (size_t at = r.err.find(fragment); at != std::string::npos;
         at = r.err.find(fragment, at + 1))
      ++n;
    return n;
  };
  EXPECT_GT(report["launches"].get<int>(), 0);
  EXPECT_EQ(lines("play: hole launched"), report["launches"].get<int>()) << r.err;
  EXPECT_EQ(lines("play: box fell on "), report["boxesFallen"].get<int>());
  EXPECT_EQ(lines(" complete\n"), report["stagesCompleted"].get<int>() + 1) << r.err;
  EXPECT_EQ(lines("play: level 1 complete"), 1);
}
