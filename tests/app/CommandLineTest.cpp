#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

TEST(CommandLineTest, AcceptsEveryOption) {
  CommandLine cl;
  std::string error;
  std::vector<std::string> args;
  std::istringstream words(
      "--headless --data-dir /tmp/d --content c --seed 42 --ads fast --autoplay --levels 3 "
      "--frames 100 --seconds 2.5 --screenshot s.png --report r.json --launches limited "
      "--stage-budget 45.5 --stage bonus_field --window-size 270x480");
  for (std::string w; words >> w;) args.push_back(w);
  ASSERT_TRUE(CommandLine::Parse(args, cl, error)) << error;
  EXPECT_TRUE(cl.headless);
  EXPECT_TRUE(cl.autoplay);
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.contentDir, "c");
  EXPECT_EQ(cl.seed, 42u);
  EXPECT_EQ(cl.ads, "fast");
  EXPECT_EQ(cl.levels, 3);
  EXPECT_EQ(cl.frames, 100);
  EXPECT_DOUBLE_EQ(*cl.seconds, 2.5);
  EXPECT_EQ(cl.screenshot, "s.png");
  EXPECT_EQ(cl.report, "r.json");
  EXPECT_EQ(cl.limitedLaunches, true);
  EXPECT_DOUBLE_EQ(cl.stageBudget, 45.5);
  EXPECT_EQ(cl.stage, "bonus_field");
  EXPECT_EQ(cl.windowWidth, 270);
  EXPECT_EQ(cl.windowHeight, 480);
  ASSERT_TRUE(CommandLine::Parse({"--launches", "unlimited"}, cl, error)) << error;
  EXPECT_EQ(cl.limitedLaunches, false);
}

TEST(CommandLineTest, RejectsBadInputWithOneLine) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--levels"},
      {"--levels", "0"},
      {"--levels", "x"},
      {"--frames", "-1"},
      {"--seconds", "abc"},
      {"--seconds", "0"},
      {"--seed", "-3"},
      {"--ads", "always"},
      {"--data-dir", ""},
      {"--frames", "12x"},
      {"--launches", "some"},
      {"--launches"},
      {"--stage-budget", "0"},
      {"--stage-budget", "-5"},
      {"--stage"},
      {"--stage", ""},
      {"--verify", "--stage", "rows"},
      {"--window-size", "270"},
      {"--window-size", "270x"},
      {"--window-size", "0x480"},
      {"--window-size", "270x480x2"},
  };
  for (const auto& args : bad) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(args, cl, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(CommandLineTest, BinaryExitsWithStatusTwoOnBadFlagsAndWithoutADisplay) {
  std::string bin = QUILLMOOR_BINARY;
  EXPECT_EQ(std::system((bin + " --bogus 2>/dev/null").c_str()) >> 8, 2);
  EXPECT_EQ(
      std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + bin + " 2>/dev/null")
                      .c_str()) >>
          8,
      2);
  EXPECT_EQ(std::system((bin + " --version >/dev/null").c_str()) >> 8, 0);
}
