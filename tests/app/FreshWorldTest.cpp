/*
 * Proves that FreshWorld::Reset clears the static events, which live as long as the process does.
 * One listener that does nothing joins each event, and the counts are read before and after the
 * reset. Only events listed here are covered, so a new static event needs its own join line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/FreshWorld.h"
#include "engine/loop/ApplicationPause.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/devtools/GameEventsLogger.h"
#include "game/gameplay/BoxesPhysicsInteractions.h"
#include "game/gameplay/ImpulseFxController.h"
#include "game/gameplay/KeyCollectFxController.h"
#include "game/gameplay/PraiseController.h"
#include "game/levels/LevelLoader.h"
#include "game/services/Advertising.h"
#include "game/services/AnalyticsAdapter.h"

namespace {

// A listener left on a static event outlives the test that joined it and hears the next one.
TEST(FreshWorld, LeavesNoListenerOnAnyStaticEvent) {
  // Only the address matters: it is the key each listener is joined under, and the value is not
  // read.
  int key = 0;
  std::vector<std::pair<std::string, std::function<int()>>> joined;
  // The events pass different arguments, so the listener accepts any list and a std::function
  // hides the event's type, letting one vector hold them all. The captured reference outlives this
  // call because the events are static.
  auto join = [&](const char* name, auto& event) {
    event.Join(&key, [](const auto&...) {});
    joined.emplace_back(name, [&event] { return event.Count(); });
  };
  join("Button::AnyClicked", engine::Button::AnyClicked);
  join("ApplicationPause::Changed", engine::ApplicationPause::Changed);
  join("KeyValueStore::SaveProblemChanged", engine::KeyValueStore::SaveProblemChanged);
  join("KeyValueStore::Saved", engine::KeyValueStore::Saved);
  join("GameEvents::BoxFell", GameEvents::BoxFell);
  join("ScreensState::ScreenChanged", ScreensState::ScreenChanged);
  join("LevelLoader::LevelInstantiated", LevelLoader::LevelInstantiated);
  join("GameEventsLogger::AddLineRequest", GameEventsLogger::AddLineRequest);
  join("PraiseController::Praise", PraiseController::Praise);
  join("ImpulseFxController::FxRequested", ImpulseFxController::FxRequested);
  join("KeyCollectFxController::FxRequested", KeyCollectFxController::FxRequested);
  join("BoxesPhysicsInteractions::AddBoxManuallyRequest",
       BoxesPhysicsInteractions::AddBoxManuallyRequest);
  join("Advertising::BannerPresented", Modules::Advertising::Advertising::BannerPresented);
  join("AnalyticsAdapter::EventSent", AnalyticsAdapter::EventSent);
  // Exactly one listener must be there first. With none, the zero after the reset would prove
  // nothing; with two, something else had already joined.
  for (const auto& [name, count] : joined) ASSERT_EQ(count(), 1) << name;

  FreshWorld::Reset();
  for (const auto& [name, count] : joined) EXPECT_EQ(count(), 0) << name;
}

}  // namespace
