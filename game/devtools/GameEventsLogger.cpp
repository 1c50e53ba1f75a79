#include "game/devtools/GameEventsLogger.h"

#include <algorithm>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"

GameEventsLogger::GameEventsLogger() {
  AddLineRequest.Join<&GameEventsLogger::AddLineRequested>(this);
  LevelLoader::LevelInstantiated.Join<&GameEventsLogger::LevelInstantiated>(this);
  GameEvents::LocationStarted.Join<&GameEventsLogger::LocationStarted>(this);
  GameEvents::LevelComplete.Join<&GameEventsLogger::LevelComplete>(this);
  GameEvents::LocationComplete.Join<&GameEventsLogger::LocationComplete>(this);
  GameEvents::LocationFailed.Join<&GameEventsLogger::LocationFailed>(this);
}

void GameEventsLogger::Log(const std::string& text) {
  if (AddLineRequest.Count() > 0) AddLineRequest.Raise(text);
  engine::Log::Info(text);
}

void GameEventsLogger::AddLine(const std::string& text) {
  engine::Text* label = trainStateText.get();
  if (label == nullptr) return;
  std::vector<std::string> pieces;
  size_t from = 0;
  for (;;) {
    size_t at = label->text.find('\n', from);
    pieces.push_back(
        label->text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  size_t keep = std::min(pieces.size(), static_cast<size_t>(std::max<int32_t>(maxLines, 0)));
  sb.clear();
  for (size_t i = pieces.size() - keep; i < pieces.size(); ++i) {
    sb += pieces[i];
    sb += '\n';
  }
  sb += text;
  label->text = sb;
}

void GameEventsLogger::AddLineRequested(const std::string& text) {
  AddLine(text);
}

void GameEventsLogger::LevelInstantiated(const std::shared_ptr<GameLevel>& level) {
  if (!level) return;
  AddLine("Level instantiated " + std::to_string(level->LevelNumber) + ", Stages " +
          std::to_string(level->Locations.size()));
}

void GameEventsLogger::LocationStarted(GameLocation* const& location) {
  AddLine("Stage started " + (location ? location->name() : std::string()));
}

void GameEventsLogger::LevelComplete(const std::shared_ptr<GameLevel>& level) {
  if (!level) return;
  AddLine("Level " + std::to_string(level->LevelNumber) + " complete, Bonus" +
          (level->BonusLevel ? "True" : "False"));
}

void GameEventsLogger::LocationComplete(GameLocation* const& /*location*/) {
  AddLine("Stage Complete");
}

void GameEventsLogger::LocationFailed(GameLocation* const& /*location*/) {
  AddLine("Stage failed");
}

ENGINE_REGISTER_TYPE_WITH(GameEventsLogger, "GameEventsLogger",
                          [](engine::TypeBuilder<GameEventsLogger>& t) {
                            t.Field("trainStateText", &GameEventsLogger::trainStateText);
                            t.Field("maxLines", &GameEventsLogger::maxLines);
                          });
