#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/report/RunReport.h"
#include "app/report/RunStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLocation.h"
#include "support/TestWorld.h"

namespace {

class RunStatsTest : public TestWorld {
 protected:
  GameLocation* Stage(const char* name) {
    return engine::GameObject::CreateInactive(name)->AddComponent<GameLocation>();
  }
  static void Start(GameLocation* stage) {
    GameEvents::InvokeLocationStarted(stage);
    GameEvents::SetCurrentLocation(stage);
  }
  static void Launches(int n) {
    for (int i = 0; i < n; ++i) GameEvents::InvokeHoleLaunched();
  }
  static void Falls(int n) {
    for (int i = 0; i < n; ++i) GameEvents::InvokeBoxFell(GameEvents::CurrentLocation(), nullptr);
  }
  static void At(float seconds) { engine::Time::time = seconds; }
};

// A stage cleared after a continue is one complete entry holding every launch; one that fails
// again after its continue stays failed. Every failure counts, so the failures are the entries'
// continues and failed entries together, and the entries' launches add up to the run's.
TEST_F(RunStatsTest, AStageContinuedAfterAFailureIsOneEntryWithEveryLaunch) {
  RunStats stats;
  GameLocation* rows = Stage("rows(Clone)");
  GameLocation* ring = Stage("ring(Clone)");

  At(0);
  Start(rows);
  Launches(4);
  Falls(2);
  GameEvents::SetLaunchesLeft(0);
  At(10);
  GameEvents::InvokeLocationFailed();
  At(15);  // the video on the defeat screen
  GameEvents::InvokeLocationContinued();
  GameEvents::SetLaunchesLeft(5);  // as the flow grants them
  Launches(2);
  Falls(3);
  At(20);
  GameEvents::InvokeLocationComplete();

  Start(ring);
  Launches(1);
  GameEvents::InvokeLocationFailed();
  GameEvents::InvokeLocationContinued();
  Launches(1);
  GameEvents::InvokeLocationFailed();
  At(30);  // the replay starts the level again: a new entry
  Start(rows);
  Launches(1);
  stats.EndRun(31, false);

  nlohmann::json report = nlohmann::json::parse(RunReport::ToJson(stats));
  const auto& entries = report["stages"];
  ASSERT_EQ(entries.size(), 3u) << entries.dump();
  EXPECT_EQ(entries[0]["name"], "rows");
  EXPECT_EQ(entries[0]["outcome"], "complete");
  EXPECT_EQ(entries[0]["launches"], 6);
  EXPECT_EQ(entries[0]["boxesFallen"], 5);
  EXPECT_EQ(entries[0]["continues"], 1);
  EXPECT_DOUBLE_EQ(entries[0]["gameSeconds"].get<double>(), 20.0);
  EXPECT_EQ(entries[1]["outcome"], "failed");
  EXPECT_EQ(entries[1]["launches"], 2);
  EXPECT_EQ(entries[1]["continues"], 1);
  EXPECT_EQ(entries[2]["outcome"], "unfinished");
  EXPECT_EQ(entries[2]["continues"], 0);

  EXPECT_EQ(report["stagesCompleted"], 1);
  EXPECT_EQ(report["stagesFailed"], 3);
  EXPECT_EQ(report["stagesOutOfLaunches"], 1);
  int launches = 0;
  for (const auto& entry : entries) launches += entry["launches"].get<int>();
  EXPECT_EQ(launches, report["launches"]);
  EXPECT_EQ(launches, 9);
}

}  // namespace
