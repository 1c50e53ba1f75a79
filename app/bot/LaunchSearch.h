#pragma once

#include <memory>
#include <vector>

#include "app/bot/FieldSnapshot.h"
#include "app/bot/HoleSimulator.h"
#include "app/bot/LaunchPlanner.h"
#include "app/bot/PathTally.h"
#include "app/bot/PointGrid.h"
#include "app/bot/ReachMap.h"
#include "engine/core/Vector2.h"

// The planner's search for one launch, done a part at a time: each Step predicts launches until
// it has done about as much work as it is allowed (counted in simulated steps and distances
// measured, never in time, so a seeded run plans alike on any machine), and the choice is the
// same however the work is divided.
class LaunchSearch {
 public:
  LaunchSearch(LaunchPlanner::Tuning tuning, FieldSnapshot field, engine::Vector2 hole, float turn);
  LaunchSearch(const LaunchSearch&) = delete;
  LaunchSearch& operator=(const LaunchSearch&) = delete;

  // Goes on with the search for at least one launch and until `budget` units of work are done;
  // true once the choice is made.
  bool Step(long budget);
  bool done() const { return done_; }
  // The choice, once done.
  const LaunchPlanner::Choice& choice() const { return choice_; }
  // Launches predicted in one pass (a second, bolder pass may follow).
  int candidates() const;

 private:
  void Predict(int candidate);
  // The launches of one pass are all predicted: the choice is made, or a bolder pass begins.
  void EndPass();
  void BeginPass(const LaunchPlanner::Tuning& tuning);

  LaunchPlanner::Tuning base_;
  LaunchPlanner::Tuning tuning_;  // of the pass under way
  FieldSnapshot field_;
  engine::Vector2 hole_;
  float turn_;
  HoleSimulator sim_;
  PointGrid boxes_;
  PathTally tally_;
  std::unique_ptr<ReachMap> reach_;
  std::vector<engine::Vector2> path_;
  // How surely the path under way takes each bonus.
  std::vector<float> taken_;
  long work_ = 0;  // units done in this Step
  long owed_ = 0;  // taking the snapshot and setting up, charged to the first Step
  int next_ = 0;   // the next launch of the pass to predict
  bool bolder_ = false;
  bool lastResort_ = false;
  float bestLeft_ = 0.0f;       // how far from the rest the pass's best leaves the hole
  float firstPassLeft_ = 0.0f;  // the same of the first pass's choice
  float bestScore_ = 0.0f;
  float bestHazardGap_ = 0.0f;
  LaunchPlanner::Choice best_;
  LaunchPlanner::Choice leastBad_;
  LaunchPlanner::Choice firstPass_;
  LaunchPlanner::Choice choice_;
  bool done_ = false;
};
