#include "app/FreshWorld.h"

#include "engine/app/Application.h"
#include "engine/app/ApplicationPause.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/devtools/GameEventsLogger.h"
#include "game/levels/LevelLoader.h"
#include "game/services/Advertising.h"
#include "game/services/AdvertisingAdapter.h"
#include "game/services/AnalyticsAdapter.h"

void FreshWorld::Reset() {
  engine::World::Get().Reset();
  engine::TweenManager::Get().Reset();
  engine::Application::Get().Reset();
  engine::Time::Reset();
  engine::Physics::Reset();
  engine::Input::Reset();
  engine::Screen::Reset();
  engine::SafeArea::SetMaxAspect(0.0f);
  GameEvents::Reset();
  ScreensState::Reset();
  LevelLoader::ResetEvents();
  GameEventsLogger::AddLineRequest.Clear();
  engine::DataDirectory::SetCurrent({});
  Modules::Advertising::Advertising::ResetStatics();
  AdvertisingAdapter::ResetStatics();
  AnalyticsAdapter::EventSent.Clear();
  engine::ApplicationPause::Reset();
  engine::KeyValueStore::SetCurrent(engine::KeyValueStore::InMemory());
  PlayerInfoPrefs::Reset();
}
