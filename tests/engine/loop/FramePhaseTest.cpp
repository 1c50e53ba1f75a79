#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/loop/Application.h"
#include "engine/loop/FrameSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Writes its name and the hook to the log at every hook, declared or not, so a hook run outside
// the system's phases shows.
class Recorder : public FrameSystem {
 public:
  Recorder(std::string name, std::initializer_list<FramePhase> phases, int order)
      : FrameSystem(phases, order), name_(std::move(name)) {}
  void FixedStep(float) override { g_log.push_back(name_ + ".fixed"); }
  void ProcessInput() override { g_log.push_back(name_ + ".input"); }
  void AfterUpdate() override { g_log.push_back(name_ + ".update"); }
  void AfterLateUpdate() override { g_log.push_back(name_ + ".late"); }
  void Render() override { g_log.push_back(name_ + ".render"); }
  void EndFrame() override {
    g_log.push_back(name_ + ".end");
    if (onEnd) onEnd();
  }
  std::function<void()> onEnd;

 private:
  std::string name_;
};

class FramePhaseTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_log.clear();
  }
};

TEST_F(FramePhaseTest, PhasesRunInTheirOrderAndSystemsByKeyWhateverOrderTheyJoined) {
  Recorder loads("loads", {FramePhase::EndOfFrame}, 20);
  Recorder all("all",
               {FramePhase::FixedStep, FramePhase::Input, FramePhase::Update,
                FramePhase::LateUpdate, FramePhase::Render, FramePhase::EndOfFrame},
               5);
  Recorder draw("draw", {FramePhase::Render, FramePhase::EndOfFrame}, 10);
  Recorder clock("clock", {FramePhase::EndOfFrame}, 0);
  Recorder clock2("clock2", {FramePhase::EndOfFrame}, 0);
  Application& app = Application::Get();
  for (Recorder* r : {&loads, &draw, &all, &clock, &clock2}) app.AddSystem(r);
  app.AddSystem(&draw);  // joining twice changes nothing
  app.renderEnabled = true;
  app.RunFrame(Time::fixedDeltaTime);
  const std::vector<std::string> expected = {
      "all.fixed", "all.input",  "all.update", "all.late", "all.render", "draw.render",
      "clock.end", "clock2.end", "all.end",    "draw.end", "loads.end"};
  EXPECT_EQ(g_log, expected);

  // Paused, a frame only draws and ends, in the same order.
  g_log.clear();
  app.SetPaused(true);
  app.RunFrame(Time::fixedDeltaTime);
  app.SetPaused(false);
  const std::vector<std::string> paused = {"all.render", "draw.render", "clock.end", "clock2.end",
                                           "all.end",    "draw.end",    "loads.end"};
  EXPECT_EQ(g_log, paused);
}

TEST_F(FramePhaseTest, ASystemJoiningOrLeavingDuringAPhaseRunsByItsPlace) {
  Recorder first("first", {FramePhase::EndOfFrame}, 0);
  Recorder middle("middle", {FramePhase::EndOfFrame}, 10);
  Recorder last("last", {FramePhase::EndOfFrame}, 30);
  Recorder before("before", {FramePhase::EndOfFrame}, 5);
  Recorder after("after", {FramePhase::EndOfFrame}, 20);
  Application& app = Application::Get();
  app.AddSystem(&first);
  app.AddSystem(&middle);
  app.AddSystem(&last);
  // The middle system brings one in before it (too late for this frame) and one after it (in
  // time), then leaves; neither it nor the next is run twice or skipped.
  middle.onEnd = [&] {
    app.AddSystem(&before);
    app.AddSystem(&after);
    app.RemoveSystem(&middle);
  };
  app.RunFrame(Time::fixedDeltaTime);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.end", "middle.end", "after.end", "last.end"}));

  g_log.clear();
  app.RunFrame(Time::fixedDeltaTime);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.end", "before.end", "after.end", "last.end"}));
}

}  // namespace
