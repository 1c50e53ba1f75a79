#pragma once

#include <memory>

class BoxBehaviour;
class GameLevel;
class GameLocation;

// One info line per launch, fallen box, stage ended or continued and level completed: what a player
// did, readable from the log (--verbose shows it) while the run goes on, where the report comes at
// its end.
class PlayLog {
 public:
  PlayLog();
  ~PlayLog();
  PlayLog(const PlayLog&) = delete;
  PlayLog& operator=(const PlayLog&) = delete;

 private:
  void HoleLaunched();
  void BoxFell(GameLocation* const& location, BoxBehaviour* const& box);
  void LocationComplete(GameLocation* const& location);
  void LocationFailed(GameLocation* const& location);
  void LocationContinued(GameLocation* const& location);
  void LevelComplete(const std::shared_ptr<GameLevel>& level);
};
