#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options of the quillmoor executable.
struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool autoplay = false;
  // --verbose: routine information (the play's events, the ad network) on stderr too.
  bool verbose = false;
  std::string dataDir;
  std::string contentDir;
  std::optional<uint64_t> seed;
  std::string ads = "fill";
  std::optional<int> levels;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::string screenshot;
  // --window WxH: the window's size in points (portrait 540x960 unless told).
  int windowWidth = 540;
  int windowHeight = 960;
  // --open SCREEN: once the level stands, that screen is opened, as a player would reach it.
  std::string open;
  std::string report;
  // --stage-budget: game seconds autoplay gives one stage before calling it stuck.
  double stageBudget = kDefaultStageBudget;
  static constexpr double kDefaultStageBudget = 300.0;
  // --launches: forces the launch-limit mode for the run; none keeps the stored mode.
  std::optional<bool> limitedLaunches;
  // --stage: every level, regular or bonus, is this one location alone.
  std::string stage;
  // --verify: the bot plays every location alone, `tries` times each; implies --headless.
  bool verify = false;
  std::optional<int> tries;
  static constexpr int kDefaultTries = 3;
  // --difficulty: --verify also plays every try with the limit lowered by 1 and by 2, and
  // prints the difficulty of each pool; --difficulty-json FILE writes that table as JSON too.
  bool difficulty = false;
  std::string difficultyJson;
  // --shard K/N: --verify plays only every N-th location from the K-th (1-based), so N runs
  // side by side cover every location once.
  int shardIndex = 1;
  int shardCount = 1;

  // Parses argv; on a bad option returns false with one line in `error`.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string Usage();
  // Parses a program's arguments as `main` gets them and answers what needs no run: a bad
  // option (one line, status 2), --help and --version (status 0). Empty when the run goes on.
  static std::optional<int> ParseOrAnswer(int argc, char** argv, CommandLine& out);
};
