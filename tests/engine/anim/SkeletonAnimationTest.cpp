#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class SkeletonAnimationTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject* go = GameObject::CreateInactive("crown");
    anim = go->AddComponent<SkeletonAnimation>();
    anim->animations = {{"appear", 1.0f, {{"start", 0.0f}, {"shine", 0.5f}, {"end", 1.0f}}},
                        {"idle", 0.5f, {{"blink", 0.25f}}}};
    go->SetActive(true);
    SkeletonAnimationState& s = anim->state();
    s.AnimationEvent.Join(this, [this](const SkeletonTrack* t, const SkeletonEvent& e) {
      heard.push_back(t->animationName() + ":" + e.name);
    });
    s.Complete.Join(
        this, [this](const SkeletonTrack* t) { heard.push_back(t->animationName() + " done"); });
  }

  SkeletonAnimation* anim = nullptr;
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

}  // namespace

TEST_F(SkeletonAnimationTest, AOnceAnimationAnnouncesEachEventOnceThenEnds) {
  SkeletonTrack* track = anim->state().SetAnimation(0, "appear", false);
  ASSERT_NE(track, nullptr);
  EXPECT_FLOAT_EQ(track->animationDuration(), 1.0f);
  Frames(20);
  EXPECT_EQ(heard, (Heard{"appear:start"}));
  Frames(50);
  EXPECT_EQ(heard, (Heard{"appear:start", "appear:shine", "appear:end", "appear done"}));
  EXPECT_TRUE(track->finished);
  EXPECT_EQ(anim->state().GetCurrent(0), track);
}

TEST_F(SkeletonAnimationTest, ALoopAnnouncesEveryPassEvenWhenAFrameSpansSeveral) {
  anim->state().SetAnimation(0, "idle", true);
  anim->state().Update(1.2f);  // two passes and a bit
  EXPECT_EQ(heard, (Heard{"idle:blink", "idle done", "idle:blink", "idle done"}));
  EXPECT_NEAR(anim->state().GetCurrent(0)->time, 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(anim->state().GetCurrent(0)->animationDuration(), 0.5f)
      << "one pass, also when looped";
}

TEST_F(SkeletonAnimationTest, AListenerMaySetAnotherAnimationOnTheSameTrack) {
  anim->state().AnimationEvent.Join(&heard, [this](const SkeletonTrack*, const SkeletonEvent& e) {
    if (e.name == "shine") anim->state().SetAnimation(0, "idle", false);
  });
  anim->state().SetAnimation(0, "appear", false);
  anim->state().Update(2.0f);
  EXPECT_EQ(heard, (Heard{"appear:start", "appear:shine"})) << "the replaced animation stops";
  EXPECT_EQ(anim->state().GetCurrent(0)->animationName(), "idle");
  anim->state().Update(1.0f);
  EXPECT_EQ(heard.back(), "idle done");
}

TEST_F(SkeletonAnimationTest, AnUnknownAnimationIsLoggedAndChangesNothing) {
  LogCapture log;
  EXPECT_EQ(anim->state().SetAnimation(0, "Appear", false), nullptr);
  EXPECT_EQ(anim->state().SetAnimation(-1, "appear", false), nullptr);
  EXPECT_TRUE(log.Contains("skeleton animation not found: Appear"));
  EXPECT_EQ(anim->state().GetCurrent(0), nullptr);
  EXPECT_EQ(anim->state().GetCurrent(3), nullptr);
  Frames(5);
}

TEST_F(SkeletonAnimationTest, AnAnimatorBesideItPosesTheAnimationStartedOnTrackZero) {
  GameObject* go = anim->gameObject();
  go->SetActive(false);
  auto* pose = go->AddComponent<Animator>();
  AnimationClip rest;
  rest.name = "rest";
  rest.duration = 1.0f;
  AnimationClip appear;
  appear.name = "appear";
  appear.scale = AnimationCurve({{0.0f, 0.5f}, {1.0f, 2.0f}});
  pose->clips = {rest, appear};
  pose->restartOnEnable = true;
  go->SetActive(true);
  EXPECT_EQ(pose->currentClip(), "rest");

  anim->state().SetAnimation(1, "appear", false);
  EXPECT_EQ(pose->currentClip(), "rest") << "other tracks do not pose";
  anim->state().SetAnimation(0, "idle", false);
  EXPECT_EQ(pose->currentClip(), "rest") << "no clip of that name";
  anim->state().SetAnimation(0, "appear", false);
  EXPECT_EQ(pose->currentClip(), "appear");
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);

  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(pose->currentClip(), "rest") << "shown again, it starts over";
}
