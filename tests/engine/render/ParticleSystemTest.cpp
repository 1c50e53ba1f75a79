#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ParticleSystemTest : public TestWorld {
 protected:
  // A burst of `count` particles living 1 s, not started by activation.
  ParticleSystem* Burst(int count, Vector3 at = {}) {
    GameObject* go = GameObject::CreateInactive("fx");
    go->transform()->SetPosition(at);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->main().duration = 0.5f;
    ps->main().startLifetime = {1.0f, 1.0f};
    ps->main().startSpeed = {0.0f, 0.0f};
    ps->emission().burstCount = count;
    go->SetActive(true);
    return ps;
  }
};

}  // namespace

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndThenTheSystemStopsPlaying) {
  ParticleSystem* ps = Burst(12);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 12);
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 12) << "the burst comes once per cycle";
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopClearAndRestartByActivation) {
  ParticleSystem* ps = Burst(5);
  ps->Play();
  ps->Simulate(0.1f);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5) << "stopping lets live particles die out";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);

  ps->main().playOnAwake = true;
  ps->Emit(3);
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0) << "reactivation starts the effect afresh";
}

TEST_F(ParticleSystemTest, RateLoopingAndTheParticleCap) {
  ParticleSystem* ps = Burst(0);
  ps->main().looping = true;
  ps->main().duration = 1.0f;
  ps->main().startLifetime = {10.0f, 10.0f};
  ps->emission().rateOverTime = 20.0f;
  ps->Play();
  for (int i = 0; i < 150; ++i) ps->Simulate(0.02f);  // 3 s
  EXPECT_NEAR(ps->particleCount(), 60, 1);
  EXPECT_TRUE(ps->isPlaying());
  ps->main().maxParticles = 70;
  for (int i = 0; i < 100; ++i) ps->Simulate(0.02f);
  EXPECT_EQ(ps->particleCount(), 70);
}

TEST_F(ParticleSystemTest, ReadWriteLeavesUnwrittenParticlesAndDropsTheDead) {
  ParticleSystem* ps = Burst(0);
  ps->Emit(4);
  std::vector<ParticleSystem::Particle> buf(2);
  ASSERT_EQ(ps->GetParticles(buf.data(), 2), 2);
  buf[0].position = {7, 0, 0};
  buf[1].remainingLifetime = 0.0f;
  ps->SetParticles(buf.data(), 2);
  ASSERT_EQ(ps->particleCount(), 3);
  EXPECT_EQ(ps->particles()[0].position, (Vector3{7, 0, 0}));
  std::vector<ParticleSystem::Particle> all(10);
  EXPECT_EQ(ps->GetParticles(all.data(), 10), 3);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  for (auto space :
       {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
    SCOPED_TRACE(space == ParticleSystem::SimulationSpace::World ? "world" : "local");
    ParticleSystem* ps = Burst(0, {1, 0, 2});
    ps->main().simulationSpace = space;
    ps->Emit(1);
    ps->transform()->SetPosition({5, 0, 5});
    Vector3 at = ps->WorldPosition(ps->particles()[0]);
    if (space == ParticleSystem::SimulationSpace::World) {
      EXPECT_EQ(at, (Vector3{1, 0, 2}));
      EXPECT_EQ(ps->particles()[0].position, (Vector3{1, 0, 2}));
    } else {
      EXPECT_EQ(at, (Vector3{5, 0, 5}));
    }
  }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheParticlesAge) {
  ParticleSystem* ps = Burst(0);
  ps->main().startSize = {2.0f, 2.0f};
  ps->main().startColor = {1, 0.5f, 0, 1};
  ps->sizeOverLifetime = {1.0f, 0.0f};
  ps->endColor = {1, 1, 1, 0};
  ps->Emit(1);
  ps->Simulate(0.5f);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(ps->WorldSize(p), 1.0f, 1e-4f);
  Color c = ps->CurrentColor(p);
  EXPECT_NEAR(c.g, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}
