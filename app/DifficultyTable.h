#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The difficulty of a content set, pool by pool, from the verifier's tries: how big and how
// dangerous the stages are, how many launches the bot takes against their limits, and how often
// it fails when the limit is lowered.
class DifficultyTable {
 public:
  // The limit lowered by 1, 2, ... launches, for as many steps as this.
  static constexpr int kTighterSteps = 2;

  struct Stage {
    std::string name;
    int boxes = 0;        // collectable boxes
    int endingBoxes = 0;  // boxes that end the game when they fall
    int obstacles = 0;    // moving, turning, pushing and hazardous obstacles
    int launchLimit = 0;
    // Launches of the cleared tries, and all tries, at the stage's own limit.
    std::vector<int> launches;
    int tries = 0;
    // Tries with the limit lowered by 1, 2, ... and how many of them failed.
    std::array<int, kTighterSteps> tighterTries{};
    std::array<int, kTighterSteps> tighterFailed{};

    // The limit less the most launches a cleared try took; none when no try cleared.
    std::optional<int> Margin() const;
  };
  struct Pool {
    std::string name;
    int fromLevel = 0;
    int toLevel = 0;  // 0 when the pool has no end
    std::vector<Stage> stages;
  };
  // One pool in figures; medians are the middle value (the upper one of an even count).
  struct Row {
    std::string name;
    int fromLevel = 0;
    int toLevel = 0;
    int stages = 0;
    int boxesMedian = 0;
    int launchesMedian = 0;  // over every cleared try of every stage
    int launchesMax = 0;
    int limitMedian = 0;
    std::optional<int> marginMin;  // over the stages some try cleared
    std::optional<int> marginMedian;
    double endingBoxesPerStage = 0.0;
    double obstaclesPerStage = 0.0;
    // The share of tries that failed at the stage's own limit, then at each lowered one.
    std::array<double, kTighterSteps + 1> failShare{};
  };

  static Row Summarize(const Pool& pool);
  // A header and one line per pool.
  static std::string Text(const std::vector<Pool>& pools);
  // {"pools": [{the row's figures..., "stageList": [{one stage's figures...}]}]}
  static std::string Json(const std::vector<Pool>& pools);
};
