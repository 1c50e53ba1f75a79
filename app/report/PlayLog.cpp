/*
 * Writes an info line to the engine log for each game event it has joined. The constructor joins
 * the handlers to the GameEvents and the destructor takes the same ones off, so lines appear just
 * while a PlayLog object lives. The handlers keep no state: each builds its text from the event's
 * arguments, and stage names go through Stage so that they match the report's.
 */
#include "app/report/PlayLog.h"

#include <string>

#include "app/report/StageName.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"

namespace {

// Stands in for a null location, so a box that falls outside a stage logs "play: box fell on no
// stage".
std::string Stage(GameLocation* location) {
  return location ? StageName(*location) : std::string("no stage");
}

}  // namespace

PlayLog::PlayLog() {
  GameEvents::HoleLaunched.Join<&PlayLog::HoleLaunched>(this);
  GameEvents::BoxFell.Join<&PlayLog::BoxFell>(this);
  GameEvents::LocationComplete.Join<&PlayLog::LocationComplete>(this);
  GameEvents::LocationFailed.Join<&PlayLog::LocationFailed>(this);
  GameEvents::LocationContinued.Join<&PlayLog::LocationContinued>(this);
  GameEvents::LevelComplete.Join<&PlayLog::LevelComplete>(this);
}

// Each Join above needs its Leave here, since the events were given this object's address.
PlayLog::~PlayLog() {
  GameEvents::HoleLaunched.Leave<&PlayLog::HoleLaunched>(this);
  GameEvents::BoxFell.Leave<&PlayLog::BoxFell>(this);
  GameEvents::LocationComplete.Leave<&PlayLog::LocationComplete>(this);
  GameEvents::LocationFailed.Leave<&PlayLog::LocationFailed>(this);
  GameEvents::LocationContinued.Leave<&PlayLog::LocationContinued>(this);
  GameEvents::LevelComplete.Leave<&PlayLog::LevelComplete>(this);
}

void PlayLog::HoleLaunched() {
  engine::Log::Info("play: hole launched");
}

// A null box is logged too, just without the note about ending the stage.
void PlayLog::BoxFell(GameLocation* const& location, BoxBehaviour* const& box) {
  engine::Log::Info("play: box fell on " + Stage(location) +
                    (box && box->EndsGame() ? " (it ends the stage)" : ""));
}

void PlayLog::LocationComplete(GameLocation* const& location) {
  engine::Log::Info("play: stage " + Stage(location) + " complete");
}

void PlayLog::LocationFailed(GameLocation* const& location) {
  engine::Log::Info("play: stage " + Stage(location) + " failed");
}

void PlayLog::LocationContinued(GameLocation* const& location) {
  engine::Log::Info("play: stage " + Stage(location) + " continued");
}

void PlayLog::LevelComplete(const std::shared_ptr<GameLevel>& level) {
  if (level) engine::Log::Info("play: level " + std::to_string(level->LevelNumber) + " complete");
}
