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
      "--stage-budget 45.5 --stage bonus_field --window 960x540 --open chest-spent --verbose");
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
  EXPECT_EQ(cl.windowWidth, 960);
  EXPECT_EQ(cl.windowHeight, 540);
  EXPECT_EQ(cl.open, "chest-spent");
  EXPECT_TRUE(cl.verbose);
  ASSERT_TRUE(CommandLine::Parse({"--launches", "unlimited"}, cl, error)) << error;
  EXPECT_EQ(cl.limitedLaunches, false);
  // The difficulty table is a verification with more tries: it brings --verify with it.
  CommandLine table;
  ASSERT_TRUE(CommandLine::Parse({"--difficulty-json", "d.json", "--tries", "4"}, table, error))
      << error;
  EXPECT_TRUE(table.verify && table.difficulty && table.headless);
  EXPECT_EQ(table.difficultyJson, "d.json");
  EXPECT_EQ(table.tries, 4);
  CommandLine verify;
  ASSERT_TRUE(CommandLine::Parse({"--verify", "--tries", "5", "--shard", "2/3"}, verify, error))
      << error;
  EXPECT_EQ(verify.tries, 5);
  EXPECT_EQ(verify.shardIndex, 2);
  EXPECT_EQ(verify.shardCount, 3);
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
      {"--window", "960"},
      {"--window", "960x"},
      {"--window", "x540"},
      {"--window", "10x540"},
      {"--window", "960x540x2"},
      {"--open", "settings"},
      {"--verify", "--stage", "rows"},
      {"--shard", "1/2"},
      {"--verify", "--shard", "0/2"},
      {"--verify", "--shard", "3/2"},
      {"--verify", "--shard", "2"},
      {"--verify", "--shard", "1/"},
      {"--verify", "--shard", "1/x"},
      // Only plain decimal digits: no hexadecimal, padding, sign, exponent or infinity.
      {"--seconds", "0x10"},
      {"--seconds", " 5"},
      {"--seconds", "1e3"},
      {"--seconds", "inf"},
      {"--seconds", "."},
      {"--seconds", "1.2.3"},
      {"--levels", " 5"},
      {"--levels", "+5"},
      {"--frames", "5 "},
      {"--seed", "0x10"},
      {"--stage-budget", "0x10"},
      // Beyond what the game clock counts: such a run would never end.
      {"--seconds", "1000000001"},
      {"--stage-budget", "1000000001"},
      // An empty file name would silently mean no file.
      {"--report", ""},
      {"--screenshot", ""},
      {"--difficulty-json", ""},
      {"--difficulty-json"},
      {"--difficulty", "--stage", "rows"},
      {"--levels", "5\n--bogus"},
  };
  for (const auto& args : bad) {
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(args, cl, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // Still plain numbers.
  for (const char* seconds : {"5", "2.5", ".5", "5.", "1000000000"}) {
    CommandLine cl;
    std::string error;
    EXPECT_TRUE(CommandLine::Parse({"--seconds", seconds}, cl, error)) << seconds << ": " << error;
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
