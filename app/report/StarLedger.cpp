/*
 * Tracks star spending by comparing the balance from one Frame call to the next, and records an
 * entry at each level load.
 */
#include "app/report/StarLedger.h"

#include <nlohmann/json.hpp>

#include "game/core/PlayerInfoPrefs.h"
#include "game/levels/LevelLoader.h"

StarLedger::StarLedger() {
  LevelLoader::LevelLoadStarted.Join<&StarLedger::LevelLoadStarted>(this);
}

StarLedger::~StarLedger() {
  LevelLoader::LevelLoadStarted.Leave<&StarLedger::LevelLoadStarted>(this);
}

void StarLedger::Frame() {
  const int32_t stars = PlayerInfoPrefs::Stars().Value();
  // The first look just sets the baseline. A fall from 50 to 20 adds 30 to the spent total.
  if (seen_ && stars < last_) spent_ += static_cast<int64_t>(last_) - stars;
  last_ = stars;
  seen_ = true;
}

void StarLedger::LevelLoadStarted(const std::shared_ptr<GameLevel>&) {
  // A purchase in this very frame counts before the entry is taken.
  Frame();
  // Holding 20 after spending 30 is recorded as 50 earned.
  levels_[PlayerInfoPrefs::LevelComplete().Value()] = {last_, spent_ + last_};
}

nlohmann::ordered_json StarLedger::ToJson() const {
  nlohmann::ordered_json j;
  j["spent"] = spent_;
  j["levels"] = nlohmann::ordered_json::array();
  for (const auto& [level, entry] : levels_)
    j["levels"].push_back({{"level", level}, {"held", entry.held}, {"earned", entry.earned}});
  return j;
}
