#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

struct RunResult {
  int status = -1;
  std::string err;
};

// Runs the game binary through the shell with no display, so it behaves as on CI.
RunResult RunGame(const std::string& args) {
  std::string errFile = ::testing::TempDir() + "quillmoor_run.err";
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(QUILLMOOR_BINARY) + " " +
                    args + " >/dev/null 2>" + errFile;
  RunResult r;
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

}  // namespace

TEST(MainRunTest, ScreenshotsAreWrittenWithoutADisplay) {
  struct Case {
    std::string args;
    int width, height;
  } cases[] = {
      {"--screenshot {} --frames 3", 540, 960},
      {"--headless --frames 2 --screenshot {}", 1080, 1920},
  };
  for (const Case& c : cases) {
    std::string path = ::testing::TempDir() + "quillmoor_shot.png";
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
  }
}

TEST(MainRunTest, FailuresAreReportedNotSwallowed) {
  struct Case {
    std::string args;
    int status;
    std::string says;
  } cases[] = {
      {"", 2, "no display"},
      {"--screenshot /nonexistent-dir/shot.png", 1, "cannot write the screenshot"},
  };
  for (const Case& c : cases) {
    RunResult r = RunGame(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
  }
  // The no-display message is one line.
  RunResult r = RunGame("");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(MainRunTest, InterruptQuitsInOrder) {
  // Job control keeps the shell from starting the run with SIGINT ignored.
  std::string cmd = "set -m; " + std::string(QUILLMOOR_BINARY) +
                    " --headless --frames 1000000000 >/dev/null 2>&1 & pid=$!; sleep 0.5; "
                    "kill -INT $pid; wait $pid";
  int raw = std::system(("bash -c '" + cmd + "'").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
}

TEST(MainRunTest, APlayedLevelEndsWithACleanTeardown) {
  // Objects with bodies and colliders, parents and children, are all alive at exit; a sanitizer
  // build reports any of them read after it was freed.
  std::string dir = ::testing::TempDir() + "quillmoor-teardown";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunResult r = RunGame("--headless --autoplay --levels 1 --seed 3 --data-dir " + dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}
