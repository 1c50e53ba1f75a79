#include <gtest/gtest.h>

#include "app/report/StageClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLocation.h"
#include "support/TestWorld.h"

namespace {

class StageClockTest : public TestWorld {
 protected:
  GameLocation* Stage(const char* name) {
    return engine::GameObject::CreateInactive(name)->AddComponent<GameLocation>();
  }
  void At(float seconds) { engine::Time::time = seconds; }
};

// A stage the bot always loses runs out of time over its retries, though the level's first
// stage is cleared in between; completing a stage forgets its time.
TEST_F(StageClockTest, AFailedStageKeepsItsTimeAcrossRetries) {
  StageClock clock;
  GameLocation* first = Stage("rows(Clone)");
  GameLocation* second = Stage("bomb_rows(Clone)");
  EXPECT_EQ(clock.Overdue(1000, 20), "") << "nothing under way";

  At(0);
  GameEvents::InvokeLocationStarted(first);
  At(5);
  GameEvents::SetCurrentLocation(first);
  GameEvents::InvokeLocationComplete();
  GameEvents::InvokeLocationStarted(second);
  GameEvents::SetCurrentLocation(second);
  At(17);
  EXPECT_EQ(clock.Overdue(17, 20), "");
  GameEvents::InvokeLocationFailed();
  EXPECT_EQ(clock.Overdue(100, 20), "") << "no stage under way on the defeat screen";

  At(30);  // the retry replays the level from its first stage
  GameEvents::InvokeLocationStarted(first);
  GameEvents::SetCurrentLocation(first);
  At(34);
  GameEvents::InvokeLocationComplete();
  GameEvents::InvokeLocationStarted(second);
  EXPECT_EQ(clock.Overdue(40, 20), "") << "12 + 6 seconds";
  EXPECT_EQ(clock.Overdue(43, 20), "bomb_rows") << "12 + 9 seconds, named by its template";
  EXPECT_EQ(clock.slowestStage(), "rows");
  EXPECT_DOUBLE_EQ(clock.slowestSeconds(), 5.0);

  GameEvents::SetCurrentLocation(second);
  At(42);
  GameEvents::InvokeLocationComplete();
  EXPECT_EQ(clock.slowestStage(), "bomb_rows");
  EXPECT_DOUBLE_EQ(clock.slowestSeconds(), 20.0);
  GameEvents::InvokeLocationStarted(second);
  EXPECT_EQ(clock.Overdue(50, 20), "") << "a cleared stage starts afresh";
}

// A continued stage's clock goes on where the failure stopped it: the time on the defeat screen
// is not the stage's, and the stage can still run out of time or be the slowest.
TEST_F(StageClockTest, AContinuedStageKeepsCountingFromItsFailure) {
  StageClock clock;
  GameLocation* stage = Stage("slider(Clone)");
  At(0);
  GameEvents::InvokeLocationStarted(stage);
  GameEvents::SetCurrentLocation(stage);
  At(12);
  GameEvents::InvokeLocationFailed();
  At(20);
  GameEvents::InvokeLocationContinued();
  EXPECT_EQ(clock.Overdue(27, 20), "") << "12 + 7 seconds";
  EXPECT_EQ(clock.Overdue(29, 20), "slider") << "12 + 9 seconds";
  At(25);
  GameEvents::InvokeLocationComplete();
  EXPECT_EQ(clock.slowestStage(), "slider");
  EXPECT_DOUBLE_EQ(clock.slowestSeconds(), 17.0);
}

}  // namespace
