#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/RecordingHaptics.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/sequences/EnableGameObjects.h"
#include "game/sequences/LoadScene.h"
#include "game/sequences/ParticleEventAction.h"
#include "game/sequences/PrivacyPolicyComponent.h"
#include "game/sequences/SequencePlayer.h"
#include "game/sequences/SetActiveObject.h"
#include "game/sequences/ShowPrivacyPolicy.h"
#include "game/sequences/SkeletonAnimationSequence.h"
#include "game/sequences/SkeletonEventsComponent.h"
#include "game/sequences/UnLoadSceneAsync.h"
#include "game/sequences/VibrationEventAction.h"
#include "game/sequences/WaitForSecond.h"
#include "game/sequences/WaitOneFrame.h"
#include "support/TestWorld.h"

using namespace Quillmoor;

namespace {

// Records when it is prepared, started and finished, and finishes after `frames` frames.
class ProbeStep : public ISequence {
 public:
  ProbeStep(std::vector<std::string>* log, std::string name, int frames)
      : log_(log), name_(std::move(name)), frames_(frames) {}
  void Init() override { log_->push_back("init " + name_); }
  engine::Routine Do() override {
    log_->push_back("do " + name_);
    for (int i = 0; i < frames_; ++i) co_await engine::NextFrame();
    log_->push_back("end " + name_);
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
  int frames_;
};

class SequenceStepsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    owner = engine::GameObject::Create("Player")->AddComponent<engine::Behaviour>();
  }

  // Plays `steps` on the owner and counts the frames until the list has ended.
  int FramesToFinish(SequenceList& steps, int limit = 600) {
    engine::RoutineHandle run = owner->StartRoutine(SequencePlayer::Play(&steps));
    int frames = 0;
    while (run.IsRunning() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  template <class Step>
  static SequenceList One(std::function<void(Step&)> setup = nullptr) {
    auto step = std::make_unique<Step>();
    if (setup) setup(*step);
    SequenceList list;
    list.push_back(std::move(step));
    return list;
  }

  engine::Behaviour* owner = nullptr;
};

TEST_F(SequenceStepsTest, EachStepTakesItsOwnNumberOfFrames) {
  struct Case {
    const char* what;
    SequenceList steps;
    int frames;
  };
  std::vector<Case> cases;
  cases.push_back({"wait 0 s", One<WaitForSecond>(), 1});
  cases.push_back({"one frame", One<WaitOneFrame>(), 1});
  cases.push_back({"set active", One<SetActiveObject>(), 1});
  cases.push_back(
      {"unload", One<UnLoadSceneAsync>([](UnLoadSceneAsync& s) { s._scene = "X"; }), 1});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FramesToFinish(c.steps), c.frames);
  }
  // Whole seconds of game time: sixty frames of 1/60 s, give or take the rounding of the sum.
  SequenceList second = One<WaitForSecond>([](WaitForSecond& s) { s._time = 1; });
  EXPECT_NEAR(FramesToFinish(second), 60, 1);
}

TEST_F(SequenceStepsTest, LoadingASceneEndsTheStepAtOnce) {
  engine::LogCapture log;
  SequenceList steps = One<LoadScene>([](LoadScene& s) { s._scene = "NoSuchScene"; });
  engine::RoutineHandle run = owner->StartRoutine(SequencePlayer::Play(&steps));
  EXPECT_FALSE(run.IsRunning());
}

TEST_F(SequenceStepsTest, StepsRunOneAfterAnotherEachPreparedJustBeforeItStarts) {
  std::vector<std::string> log;
  SequenceList steps;
  steps.push_back(std::make_unique<ProbeStep>(&log, "a", 2));
  steps.push_back(nullptr);  // an empty slot in content is passed over
  steps.push_back(std::make_unique<ProbeStep>(&log, "b", 0));
  steps.push_back(std::make_unique<ProbeStep>(&log, "c", 1));
  EXPECT_EQ(FramesToFinish(steps), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"init a", "do a", "end a", "init b", "do b", "end b",
                                           "init c", "do c", "end c"}));
}

TEST_F(SequenceStepsTest, AStepThatNeverEndsHoldsTheListAndStopsWithItsOwner) {
  std::vector<std::string> log;
  SequenceList steps;
  steps.push_back(std::make_unique<ProbeStep>(&log, "forever", 1000000));
  steps.push_back(std::make_unique<ProbeStep>(&log, "after", 0));
  EXPECT_EQ(FramesToFinish(steps, 120), 120);
  owner->gameObject()->SetActive(false);
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"init forever", "do forever"}));
}

TEST_F(SequenceStepsTest, SetActiveObjectSwitchesEveryObjectAndSkipsMissingOnes) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  auto* gone = engine::GameObject::Create("Gone");
  SequenceList steps = One<SetActiveObject>([&](SetActiveObject& s) {
    s._objects = {a, gone, b};
    s._setActive = false;
  });
  engine::GameObject::Destroy(gone);
  Frame();
  FramesToFinish(steps);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(SequenceStepsTest, ThePrivacyStepHoldsUntilAcceptedAndShowsThePanelOnlyWhenNeeded) {
  auto* panel = engine::GameObject::Create("Panel");
  panel->SetActive(false);
  auto* privacy = engine::GameObject::Create("Privacy")->AddComponent<PrivacyPolicyComponent>();
  privacy->_privacy = panel;
  auto steps = One<ShowPrivacyPolicy>([&](ShowPrivacyPolicy& s) { s._privacyPolicy = privacy; });

  // Accepted in an earlier run: no panel, one frame.
  PlayerInfoPrefs::PrivacyPolicy().SetValue(1);
  EXPECT_EQ(FramesToFinish(steps), 1);
  EXPECT_FALSE(panel->activeSelf());

  PlayerInfoPrefs::PrivacyPolicy().SetValue(0);
  engine::RoutineHandle run = owner->StartRoutine(SequencePlayer::Play(&steps));
  EXPECT_TRUE(panel->activeSelf());
  Frames(100);
  EXPECT_TRUE(run.IsRunning()) << "waits for the player";
  PlayerInfoPrefs::PrivacyPolicy().SetValue(1);
  Frame();
  EXPECT_FALSE(run.IsRunning());
}

class SkeletonStepsTest : public SequenceStepsTest {
 protected:
  void SetUp() override {
    SequenceStepsTest::SetUp();
    auto* go = engine::GameObject::CreateInactive("Crown");
    skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->animations = {
        {"shine", 0.5f, {{"Burst", 0.1f}, {"burst", 0.2f}, {"BURST", 0.3f}}},
        {"idle", 1.0f, {}},
    };
    go->SetActive(true);
  }
  SequenceList Play(std::string name, bool loop, bool wait) {
    return One<SkeletonAnimationSequence>([&](SkeletonAnimationSequence& s) {
      s._skeletonAnimation = skeleton;
      s._animationName = name;
      s._loop = loop;
      s._waitUntilFinished = wait;
    });
  }
  engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonStepsTest, ALoopingAnimationStepEndsAfterOnePassWhileTheAnimationLoopsOn) {
  SequenceList steps = Play("shine", true, true);
  EXPECT_EQ(FramesToFinish(steps), 30);
  Frames(40);
  const engine::SkeletonTrack* track = skeleton->state().GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->animationName(), "shine");
  EXPECT_FALSE(track->finished);
  EXPECT_GE(track->passes, 2);
}

TEST_F(SkeletonStepsTest, WithoutWaitingOrWithoutASkeletonTheStepTakesOneFrame) {
  SequenceList steps = Play("idle", false, false);
  EXPECT_EQ(FramesToFinish(steps), 1);
  EXPECT_EQ(skeleton->state().GetCurrent(0)->animationName(), "idle");

  engine::LogCapture log;
  steps = Play("idle", false, true);
  static_cast<SkeletonAnimationSequence&>(*steps[0])._skeletonAnimation = nullptr;
  EXPECT_EQ(FramesToFinish(steps), 1);
  EXPECT_TRUE(log.Contains("no skeleton"));
}

TEST_F(SkeletonStepsTest, EventActionsRunOnTheExactEventNameOnly) {
  engine::sdk::RecordingHaptics haptics;
  engine::sdk::Haptics::SetInstance(&haptics);
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  a->SetActive(false);
  b->SetActive(false);
  auto* events = engine::GameObject::Create("Events")->AddComponent<SkeletonEventsComponent>();
  events->_eventName = "burst";
  events->_skeletonAnimation = skeleton;
  auto enable = std::make_unique<EnableGameObjects>();
  enable->_gameObjects = {a, b};
  enable->_enable = true;
  events->_actions.push_back(std::move(enable));
  auto vibrate = std::make_unique<VibrationEventAction>();
  vibrate->_vibration = engine::sdk::HapticKind::HeavyImpact;
  events->_actions.push_back(std::move(vibrate));
  // Without a template or a parent an effect is not spawned.
  events->_actions.push_back(std::make_unique<ParticleEventAction>());
  Frame();  // its first frame: it starts listening

  skeleton->state().SetAnimation(0, "shine", false);
  Frames(40);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(haptics.played,
            std::vector<engine::sdk::HapticKind>{engine::sdk::HapticKind::HeavyImpact})
      << "once: 'Burst' and 'BURST' are other events";

  engine::GameObject::Destroy(events->gameObject());
  Frame();
  skeleton->state().SetAnimation(0, "shine", false);
  Frames(40);
  EXPECT_EQ(skeleton->state().AnimationEvent.Count(), 0);
  EXPECT_EQ(haptics.played.size(), 1u);
  engine::sdk::Haptics::SetInstance(nullptr);
}

}  // namespace
