#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/HoleController.h"
#include "game/gameplay/HoleFx.h"
#include "game/gameplay/ImpulseFxController.h"
#include "game/gameplay/KeyCollectFxController.h"
#include "game/gameplay/ParticleSystemGoal_FX.h"
#include "game/gameplay/ParticleSystemGoal_FX2.h"
#include "game/gameplay/ParticleSystemKeysGoal_FX.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

ParticleSystem* AddSystem(GameObject* go, bool playOnAwake) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main().playOnAwake = playOnAwake;
  ps->main().simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->main().startSpeed = {0.0f, 0.0f};
  ps->shape().shape = ParticleSystem::Shape::Point;
  return ps;
}

class EffectsTest : public TestWorld {
 protected:
  // A hole rig whose fall burst is 10 particles, emitted within 0.05 s and living 0.6 s.
  void BuildHoleFx() {
    rig = GameObject::CreateInactive("HoleRig");
    hole = rig->AddComponent<HoleController>();
    auto* fxObject = GameObject::Create("Fx", rig->transform());
    fx = AddSystem(fxObject, false);
    fx->main().duration = 0.05f;
    fx->main().startLifetime = {0.6f, 0.6f};
    fx->emission().burstCount = 10;
    holeFx = rig->AddComponent<HoleFx>();
    holeFx->holeController = hole;
    holeFx->fx = fx;
    rig->SetActive(true);
  }

  void Fall(TriggerSource source = TriggerSource::Fall) {
    hole->BoxTriggerEnter.Raise(nullptr, source);
  }

  static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  GameObject* rig = nullptr;
  HoleController* hole = nullptr;
  ParticleSystem* fx = nullptr;
  HoleFx* holeFx = nullptr;
};

}  // namespace

TEST_F(EffectsTest, HoleBurstsOncePerRunningBurstAndNotRightAfterPlacing) {
  BuildHoleFx();
  Frame();
  Fall();
  Frame();
  EXPECT_EQ(fx->particleCount(), 0) << "a fall in the first 0.25 s gives no burst";

  Seconds(0.3f);
  Fall(TriggerSource::Sucker);
  Frame();
  EXPECT_EQ(fx->particleCount(), 0) << "only falls burst";
  Fall();
  Frame();
  EXPECT_EQ(fx->particleCount(), 10);
  Seconds(0.1f);
  Fall();
  Frame();
  EXPECT_EQ(fx->particleCount(), 10) << "a fall 0.1 s later, while the burst runs, adds none";

  Seconds(1.0f);
  EXPECT_FALSE(fx->isPlaying());
  Fall();
  Frame();
  EXPECT_EQ(fx->particleCount(), 10) << "once the burst is over the next fall bursts again";

  // Re-enabling the rig (a new stage) stops the burst and blocks falls for 0.25 s again.
  rig->SetActive(false);
  rig->SetActive(true);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_FLOAT_EQ(holeFx->timeAllow, engine::Time::time + 0.25f);
}

TEST_F(EffectsTest, BumperBurstRestartsAtTheContactFacingTheHole) {
  auto* controllerObject = GameObject::Create("ImpulseFx");
  auto* burstObject = GameObject::Create("Burst");
  ParticleSystem* burst = AddSystem(burstObject, true);
  burst->emission().burstCount = 5;
  auto* controller = controllerObject->AddComponent<ImpulseFxController>();
  controller->particlesTransform = burstObject->transform();
  Frame();
  Frame();
  ASSERT_EQ(burst->particleCount(), 5);

  struct Case {
    Vector3 hole, contact;
    float angle;
  };
  const Case cases[] = {
      {{3, 0, 2}, {3, 0, 0}, 0.0f},     // straight ahead
      {{4, 0, 0}, {1, 0, 0}, 90.0f},    // to the right: clockwise from above
      {{-4, 0, 1}, {0, 0, 1}, -90.0f},  // to the left
      {{1, 0, -1}, {0, 0, 0}, 135.0f},
  };
  for (const Case& c : cases) {
    ImpulseFxController::RequestFx(c.hole, c.contact);
    EXPECT_NEAR(ImpulseFxController::FacingAngle(c.hole - c.contact), c.angle, 1e-3f);
    ExpectNear(burstObject->transform()->position(), c.contact);
    ExpectNear(burstObject->transform()->forward(), (c.hole - c.contact).normalized());
    EXPECT_EQ(burst->particleCount(), 0) << "the burst starts over";
    EXPECT_TRUE(burst->isPlaying());
  }
}

TEST_F(EffectsTest, KeySparkleRisesOverTheHoleThenFliesToTheNewKeysSlot) {
  engine::Screen::SetSize(1080, 1920);
  auto* cam = GameObject::Create("Camera");
  cam->transform()->SetPosition({0, 20, 0});
  cam->transform()->SetEulerAngles({90, 0, 0});
  auto* camera = cam->AddComponent<engine::Camera>();

  auto* rigObject = GameObject::Create("HoleRig");
  auto* holeController = rigObject->AddComponent<HoleController>();
  rigObject->transform()->SetPosition({0, 0, 0});

  auto* canvas = GameObject::CreateInactive("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->SetActive(true);
  auto* full =
      GameObject::Create("Full", canvas->transform())->AddComponent<engine::RectTransform>();
  full->Stretch();
  std::vector<engine::Ref<engine::RectTransform>> slots;
  for (int i = 0; i < 3; ++i) {
    auto* s =
        GameObject::Create("Slot", canvas->transform())->AddComponent<engine::RectTransform>();
    s->SetAnchors({0, 1}, {0, 1});
    s->SetAnchoredPosition({100.0f + 120.0f * static_cast<float>(i), -100.0f});
    slots.push_back(s);
  }
  auto* emitterObject = GameObject::CreateInactive("KeyFx", canvas->transform());
  auto* emitterRect = emitterObject->AddComponent<engine::RectTransform>();
  ParticleSystem* sparkle = AddSystem(emitterObject, false);
  sparkle->main().looping = true;
  sparkle->emission().rateOverTime = 30.0f;

  auto* controller = GameObject::Create("KeyFxController")->AddComponent<KeyCollectFxController>();
  controller->_mainCamera = camera;
  controller->_fullscreenRect = full;
  controller->_hole = holeController;
  controller->_particles = sparkle;
  controller->_particlesRect = emitterRect;
  controller->_targets = slots;
  controller->offset = {0, 10, 0};
  Frame();

  KeyCollectFxController::RequestFx(nullptr, 3);
  EXPECT_TRUE(emitterObject->activeSelf());
  EXPECT_TRUE(sparkle->isPlaying());
  Frames(31);
  // At the end of the rise the emitter is 8 above the hole, seen at the screen's centre.
  EXPECT_NEAR(emitterRect->anchoredPosition().x, 0.0f, 1.0f);
  EXPECT_NEAR(emitterRect->anchoredPosition().y, 0.0f, 1.0f);
  Frames(70);
  Vector3 slot3 = slots[2]->transform()->position();
  EXPECT_FALSE(emitterObject->activeSelf()) << "the emitter goes out after its flight";
  ExpectNear(emitterObject->transform()->position(), slot3 + Vector3{0, 10, 0}, 0.5f);

  // A count without a slot rises but never flies.
  KeyCollectFxController::RequestFx(nullptr, 7);
  Frames(100);
  EXPECT_TRUE(emitterObject->activeSelf());
}

TEST_F(EffectsTest, SteeredParticlesDieAtTheTargetAndPulseIt) {
  auto* icon = GameObject::Create("IconDollar");
  icon->transform()->SetPosition({2, 0, 0});
  icon->transform()->SetLocalScale({2, 2, 2});
  auto* fxObject = GameObject::Create("Coins");
  ParticleSystem* coins = AddSystem(fxObject, false);
  coins->main().startLifetime = {1.0f, 1.0f};
  auto* goal = fxObject->AddComponent<ParticleSystemGoal_FX>();
  goal->particleSystem1 = coins;
  Frame();

  coins->Emit(2);
  ParticleSystem::Particle ps[2];
  coins->GetParticles(ps, 2);
  ps[0].position = {2, 0, 0};   // born at the target
  ps[1].position = {-8, 0, 0};  // far away
  coins->SetParticles(ps, 2);
  Frame();
  ASSERT_EQ(coins->particleCount(), 1) << "the one at the target died at once";
  EXPECT_GT(icon->transform()->localScale().x, 2.0f * 1.4f) << "and pulsed the target";
  Frames(30);
  EXPECT_NEAR(icon->transform()->localScale().x, 2.0f, 0.01f) << "the pulse settles back";

  // The far particle is drawn in more and more as it ages, and arrives by the end of its life.
  float x = coins->particles()[0].position.x;
  EXPECT_GT(x, -8.0f);
  Frames(40);
  EXPECT_EQ(coins->particleCount(), 0);

  // With the target gone nothing is steered or pulsed.
  coins->Emit(1);
  coins->GetParticles(ps, 1);
  ps[0].position = {-8, 0, 0};
  coins->SetParticles(ps, 1);
  engine::Object::Destroy(icon);
  Frame();
  Frames(30);
  ASSERT_EQ(coins->particleCount(), 1);
  EXPECT_NEAR(coins->particles()[0].position.x, -8.0f, 1e-3f);
}

TEST_F(EffectsTest, SecondGoalMemberCatchesWiderAndTurnsParticlesAlongTheirMotion) {
  auto* icon = GameObject::Create("IconStar");
  icon->transform()->SetPosition({0, 0, 0});
  auto* fxObject = GameObject::Create("Stars");
  ParticleSystem* stars = AddSystem(fxObject, false);
  stars->main().startLifetime = {1.0f, 1.0f};
  auto* goal = fxObject->AddComponent<ParticleSystemGoal_FX2>();
  goal->particleSystem1 = stars;
  goal->_targetName = "IconStar";
  Frame();
  stars->Emit(2);
  ParticleSystem::Particle ps[2];
  stars->GetParticles(ps, 2);
  ps[0].position = {0.9f, 0, 0};  // inside the wider catch of 1
  ps[1].position = {0, -6, 0};    // below the target: pulled straight up
  stars->SetParticles(ps, 2);
  Frame();
  ASSERT_EQ(stars->particleCount(), 1);
  EXPECT_NEAR(icon->transform()->localScale().x, 1.5f + (1.0f - 1.5f) * 0.5f, 1e-3f);
  Frames(2);  // the first frame after a death compares with the dead particle's last place
  // Moving up (dx 0, dy > 0): atan2(0, dy) + 90.
  EXPECT_NEAR(stars->particles()[0].rotation, 90.0f, 1e-3f);
}

TEST_F(EffectsTest, KeysGoalPicksTheSlotForTheCount) {
  auto* fxObject = GameObject::Create("KeySparkles");
  ParticleSystem* sparkles = AddSystem(fxObject, false);
  sparkles->main().startLifetime = {5.0f, 5.0f};
  auto* goal = fxObject->AddComponent<ParticleSystemKeysGoal_FX>();
  goal->particleSystem1 = sparkles;
  for (int i = 0; i < 3; ++i) {
    auto* slot = GameObject::Create("Slot");
    slot->transform()->SetPosition({5.0f * static_cast<float>(i), 0, 0});
    goal->_keys.push_back(slot->transform());
  }
  Frame();
  struct Case {
    int n;
    int slot;
  };
  for (Case c : {Case{2, 2}, Case{1, 1}, Case{3, 0}, Case{0, 0}, Case{-4, 0}}) {
    SCOPED_TRACE(c.n);
    goal->Play(c.n);
    sparkles->Emit(3);
    ParticleSystem::Particle ps[3];
    sparkles->GetParticles(ps, 3);
    for (int i = 0; i < 3; ++i) ps[i].position = {5.0f * static_cast<float>(i), 0, 0};
    sparkles->SetParticles(ps, 3);
    Frame();
    ASSERT_EQ(sparkles->particleCount(), 2);
    for (const auto& p : sparkles->particles())
      EXPECT_GT(Vector3::Distance(p.position, {5.0f * static_cast<float>(c.slot), 0, 0}), 0.3f);
  }
}
