#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/DevMode.h"
#include "game/core/GameEvents.h"
#include "game/levels/GameLevel.h"
#include "support/TestWorld.h"

namespace {

class GameEventsTest : public TestWorld {};

// Stand-ins: the hub only hands these through.
GameLocation* FakeLocation(int n) {
  return reinterpret_cast<GameLocation*>(0x1000 * n);
}

}  // namespace

TEST_F(GameEventsTest, StartsEmpty) {
  EXPECT_EQ(GameEvents::CurrentLocation(), nullptr);
  EXPECT_EQ(GameEvents::CurrentLevel(), nullptr);
  EXPECT_EQ(GameEvents::StagesComplete(), 0);
  EXPECT_FALSE(GameEvents::LaunchesLeft().has_value());
  EXPECT_FALSE(DevMode::On);
}

TEST_F(GameEventsTest, EveryLaunchesLeftWriteRaisesWithTheStoredValue) {
  std::vector<std::optional<int32_t>> seen;
  GameEvents::LaunchesLeftChanged.Join(this,
                                       [&](const std::optional<int32_t>& v) { seen.push_back(v); });
  GameEvents::SetLaunchesLeft(3);
  GameEvents::SetLaunchesLeft(3);
  GameEvents::SetLaunchesLeft(std::nullopt);
  EXPECT_EQ(seen, (std::vector<std::optional<int32_t>>{3, 3, std::nullopt}));
  EXPECT_FALSE(GameEvents::LaunchesLeft().has_value());
}

TEST_F(GameEventsTest, InvokersRaiseWithTheCurrentValuesAndChangeNothing) {
  std::vector<GameLocation*> completed;
  GameEvents::LocationComplete.Join(this, [&](GameLocation* const& l) { completed.push_back(l); });
  GameEvents::InvokeLocationComplete();
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], nullptr);

  int collected = 0, launched = 0;
  GameEvents::CollectBlock.Join(this, [&] { ++collected; });
  GameEvents::HoleLaunched.Join(this, [&] { ++launched; });
  GameEvents::InvokeCollectBlock();
  GameEvents::InvokeHoleLaunched();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(launched, 1);

  GameLocation* got = nullptr;
  BoxBehaviour* gotBox = nullptr;
  GameEvents::BoxFell.Join(this, [&](GameLocation* const& l, BoxBehaviour* const& b) {
    got = l;
    gotBox = b;
  });
  GameEvents::InvokeBoxFell(FakeLocation(2), reinterpret_cast<BoxBehaviour*>(0x40));
  EXPECT_EQ(got, FakeLocation(2));
  EXPECT_EQ(gotBox, reinterpret_cast<BoxBehaviour*>(0x40));

  std::vector<GameLocation*> started;
  GameEvents::LocationStarted.Join(this, [&](GameLocation* const& l) { started.push_back(l); });
  GameEvents::InvokeLocationStarted(FakeLocation(1));
  EXPECT_EQ(started, (std::vector<GameLocation*>{FakeLocation(1)}));
  EXPECT_EQ(GameEvents::CurrentLocation(), nullptr) << "raising never sets the location";
}

TEST_F(GameEventsTest, ALateListenerRunsAfterTheFlowReactedInsideTheSameRaise) {
  // The flow joins first; on a completion it starts the next location from inside the raise.
  std::vector<std::string> order;
  GameEvents::LocationComplete.Join(&order, [&](GameLocation* const&) {
    order.push_back("flow");
    GameEvents::InvokeLocationStarted(FakeLocation(2));
  });
  GameEvents::LocationStarted.Join(&order,
                                   [&](GameLocation* const&) { order.push_back("started"); });
  GameEvents::LocationComplete.Join(this, [&](GameLocation* const&) { order.push_back("late"); });
  GameEvents::InvokeLocationComplete();
  EXPECT_EQ(order, (std::vector<std::string>{"flow", "started", "late"}));
}

// A first listener that writes the hub's value on hearing it must not change what the second
// listener of the same raise hears.
TEST_F(GameEventsTest, AListenerWritingDuringARaiseLeavesLaterListenersTheRaisedValue) {
  std::vector<std::optional<int32_t>> launches;
  GameEvents::LaunchesLeftChanged.Join(&launches, [](const std::optional<int32_t>& v) {
    if (v == 3) GameEvents::SetLaunchesLeft(7);
  });
  GameEvents::LaunchesLeftChanged.Join(
      this, [&](const std::optional<int32_t>& v) { launches.push_back(v); });
  GameEvents::SetLaunchesLeft(3);
  EXPECT_EQ(launches, (std::vector<std::optional<int32_t>>{7, 3})) << "the nested raise first";

  auto played = std::make_shared<GameLevel>(4, false);
  std::vector<std::shared_ptr<GameLevel>> levels;
  GameEvents::LevelComplete.Join(&levels, [](const std::shared_ptr<GameLevel>&) {
    GameEvents::SetCurrentLevel(std::make_shared<GameLevel>(5, false));
  });
  GameEvents::LevelComplete.Join(this,
                                 [&](const std::shared_ptr<GameLevel>& l) { levels.push_back(l); });
  GameEvents::SetCurrentLevel(played);
  GameEvents::InvokeLevelComplete();
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0], played);
  EXPECT_EQ(GameEvents::CurrentLevel()->LevelNumber, 5);
}
