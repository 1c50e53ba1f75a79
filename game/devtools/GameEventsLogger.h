#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Text.h"

class GameLevel;
class GameLocation;

// An on-screen log of the level and location events, and of lines sent through Log. It
// listens from construction on, so it keeps writing while its object is hidden.
class GameEventsLogger : public engine::Component {
 public:
  engine::Ref<engine::Text> trainStateText;
  // Earlier lines kept on the label when a line is added.
  int32_t maxLines = 0;

  static inline engine::StaticEvent<std::string> AddLineRequest;

  GameEventsLogger();

  // To every logger on screen, if there is one, and to the engine's log in any case.
  static void Log(const std::string& text);

  void AddLine(const std::string& text);

 private:
  void AddLineRequested(const std::string& text);
  void LevelInstantiated(const std::shared_ptr<GameLevel>& level);
  void LocationStarted(GameLocation* const& location);
  void LevelComplete(const std::shared_ptr<GameLevel>& level);
  void LocationComplete(GameLocation* const& location);
  void LocationFailed(GameLocation* const& location);

  std::string sb;
};
