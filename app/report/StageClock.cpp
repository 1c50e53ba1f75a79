/*
 * Adds up game time by stage name over several attempts, to tell when a stage exceeds its budget.
 * An empty current_ means no stage is being timed; otherwise since_ marks where the time not yet
 * in spent_ begins.
 */
#include "app/report/StageClock.h"

#include "app/report/StageName.h"
#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLocation.h"

StageClock::StageClock() {
  GameEvents::LocationStarted.Join<&StageClock::LocationStarted>(this);
  GameEvents::LocationComplete.Join<&StageClock::LocationComplete>(this);
  GameEvents::LocationFailed.Join<&StageClock::LocationFailed>(this);
  GameEvents::LocationContinued.Join<&StageClock::LocationContinued>(this);
}

StageClock::~StageClock() {
  GameEvents::LocationStarted.Leave<&StageClock::LocationStarted>(this);
  GameEvents::LocationComplete.Leave<&StageClock::LocationComplete>(this);
  GameEvents::LocationFailed.Leave<&StageClock::LocationFailed>(this);
  GameEvents::LocationContinued.Leave<&StageClock::LocationContinued>(this);
}

std::string StageClock::Overdue(double now, double budget) const {
  if (current_.empty()) return std::string();
  auto it = spent_.find(current_);
  // With 50 seconds from earlier attempts, since_ at 100 and now at 130, the total is 80.
  double total = (it == spent_.end() ? 0.0 : it->second) + (now - since_);
  return total > budget ? current_ : std::string();
}

void StageClock::LocationStarted(GameLocation* const& location) {
  if (location == nullptr) return;
  // Must come before current_ changes, or the time would go to the new stage.
  Stop();
  current_ = StageName(*location);
  since_ = engine::Time::time;
}

void StageClock::LocationComplete(GameLocation* const& location) {
  if (location == nullptr || current_.empty()) return;
  Stop();
  double took = spent_[current_];
  if (took > slowestSeconds_) {
    slowestSeconds_ = took;
    slowestStage_ = current_;
  }
  // Once completed, a later stage of the same name starts from zero.
  spent_.erase(current_);
  current_.clear();
}

// The total stays in spent_, but the wait until a continue or retry is not counted.
void StageClock::LocationFailed(GameLocation* const& /*location*/) {
  Stop();
  current_.clear();
}

void StageClock::LocationContinued(GameLocation* const& location) {
  if (location == nullptr || !current_.empty()) return;
  current_ = StageName(*location);
  since_ = engine::Time::time;
}

void StageClock::Stop() {
  if (current_.empty()) return;
  spent_[current_] += engine::Time::time - since_;
  // Moves the mark so that a second Stop cannot add the same time again.
  since_ = engine::Time::time;
}
