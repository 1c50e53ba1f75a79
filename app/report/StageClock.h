#pragma once

#include <map>
#include <string>

class GameLocation;

// Game time spent on each stage until it is completed. A failed stage keeps the time it took,
// and playing it again (after the level's earlier stages, on a retry) adds to it, so a stage the
// bot can neither clear nor lose and one it always loses both run out of time.
class StageClock {
 public:
  StageClock();
  ~StageClock();
  StageClock(const StageClock&) = delete;
  StageClock& operator=(const StageClock&) = delete;

  // The name of the stage under way when it has taken more than `budget` seconds by game time
  // `now`; empty otherwise.
  std::string Overdue(double now, double budget) const;

  // The stage that took longest to complete, and how long.
  const std::string& slowestStage() const { return slowestStage_; }
  double slowestSeconds() const { return slowestSeconds_; }

 private:
  void LocationStarted(GameLocation* const& location);
  void LocationComplete(GameLocation* const& location);
  void LocationFailed(GameLocation* const& location);
  // A continued stage goes on with the time it has taken.
  void LocationContinued(GameLocation* const& location);
  // Ends the current stage's attempt: adds its time to the stage's total.
  void Stop();

  std::map<std::string, double> spent_;  // by stage, time of the attempts that ended
  std::string current_;
  double since_ = 0.0;
  std::string slowestStage_;
  double slowestSeconds_ = 0.0;
};
