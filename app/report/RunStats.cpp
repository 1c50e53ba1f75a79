/*
 * Counts game and analytics events for the run and keeps an entry for each stage attempt.
 * LocationStarted appends an entry and opens it; launches and fallen boxes go to the last entry
 * while it is open, and EndStage closes it with an outcome and a time. The flag stageOpen_ guards
 * each use of that last entry as the current one.
 */
#include "app/report/RunStats.h"

#include "app/report/StageName.h"
#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/services/AnalyticsAdapter.h"

RunStats::RunStats() {
  GameEvents::LevelComplete.Join<&RunStats::LevelComplete>(this);
  GameEvents::LocationStarted.Join<&RunStats::LocationStarted>(this);
  GameEvents::LocationComplete.Join<&RunStats::LocationComplete>(this);
  GameEvents::LocationFailed.Join<&RunStats::LocationFailed>(this);
  GameEvents::LocationContinued.Join<&RunStats::LocationContinued>(this);
  GameEvents::BoxFell.Join<&RunStats::BoxFell>(this);
  GameEvents::HoleLaunched.Join<&RunStats::HoleLaunched>(this);
  AnalyticsAdapter::EventSent.Join<&RunStats::AnalyticsEvent>(this);
}

RunStats::~RunStats() {
  GameEvents::LevelComplete.Leave<&RunStats::LevelComplete>(this);
  GameEvents::LocationStarted.Leave<&RunStats::LocationStarted>(this);
  GameEvents::LocationComplete.Leave<&RunStats::LocationComplete>(this);
  GameEvents::LocationFailed.Leave<&RunStats::LocationFailed>(this);
  GameEvents::LocationContinued.Leave<&RunStats::LocationContinued>(this);
  GameEvents::BoxFell.Leave<&RunStats::BoxFell>(this);
  GameEvents::HoleLaunched.Leave<&RunStats::HoleLaunched>(this);
  AnalyticsAdapter::EventSent.Leave<&RunStats::AnalyticsEvent>(this);
}

void RunStats::LevelComplete(const std::shared_ptr<GameLevel>&) {
  ++levelsCompleted;
}
void RunStats::LocationStarted(GameLocation* const& location) {
  if (location == nullptr) return;
  // Closes an attempt still open before the new entry is added, as EndStage writes to the last
  // one.
  EndStage("unfinished", engine::Time::time);
  Stage stage;
  stage.name = StageName(*location);
  stage.started = engine::Time::time;
  stages.push_back(stage);
  stageOpen_ = true;
}
void RunStats::LocationComplete(GameLocation* const& location) {
  if (location == nullptr) return;
  ++stagesCompleted;
  EndStage("complete", engine::Time::time);
}
void RunStats::LocationFailed(GameLocation* const&) {
  ++stagesFailed;
  if (GameEvents::LaunchesLeft() == 0) ++stagesOutOfLaunches;
  EndStage("failed", engine::Time::time);
}
void RunStats::LocationContinued(GameLocation* const& location) {
  // Reopens the last entry if it is closed, ended as failed and carries this stage's name;
  // otherwise the event is ignored.
  if (location == nullptr || stageOpen_ || stages.empty()) return;
  Stage& stage = stages.back();
  if (stage.outcome != "failed" || stage.name != StageName(*location)) return;
  stage.outcome = "unfinished";
  ++stage.continues;
  // The start time stays: started at 10, failed at 40, continued at 45 and completed at 60 gives
  // 50 seconds in the end.
  stageOpen_ = true;
}
void RunStats::BoxFell(GameLocation* const&, BoxBehaviour* const&) {
  ++boxesFallen;
  // A box that falls between stages counts for the run but for no stage.
  if (stageOpen_) ++stages.back().boxesFallen;
}
void RunStats::HoleLaunched() {
  ++launches;
  if (stageOpen_) ++stages.back().launches;
}

void RunStats::EndStage(const char* outcome, double now) {
  // The first ending wins, so EndRun after a completed stage leaves its outcome alone.
  if (!stageOpen_) return;
  stageOpen_ = false;
  stages.back().outcome = outcome;
  stages.back().seconds = now - stages.back().started;
}

void RunStats::EndRun(double now, bool stuck) {
  EndStage(stuck ? "stuck" : "unfinished", now);
}
void RunStats::AnalyticsEvent(const std::string& name) {
  ++analyticsEvents[name];
}
