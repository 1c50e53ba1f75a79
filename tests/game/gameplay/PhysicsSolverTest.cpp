#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/PhysicsConfig.h"
#include "support/TestWorld.h"
#include "tests/support/ContentTest.h"

using namespace engine;

namespace {

constexpr float kBox = 0.5f;  // the shipped cubes' side
constexpr int kTenSeconds = 500;
// One above the tallest stack a shipped stage builds (five).
constexpr int kTower = 6;

class PhysicsSolverTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Resources::Clear();
    Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
    shipped = Resources::Load<PhysicsConfig>("physics/physics");
    ASSERT_TRUE(shipped);
    floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
  }
  void TearDown() override {
    TestWorld::TearDown();
    Resources::Clear();
  }

  // A cube as the stages have them: half a metre, a kilogram, swept against tunnelling.
  static Rigidbody* Cube(Vector3 at) {
    auto* go = GameObject::Create("Cube");
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({kBox, kBox, kBox});
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    return rb;
  }

  std::shared_ptr<PhysicsConfig> shipped;
  GameObject* floor = nullptr;
};

// The towers and heaps the stages are built of must hold at the iterations the content ships.
TEST_F(PhysicsSolverTest, AtTheShippedSolverATowerTallerThanAnyStageStandsAndAPileSettles) {
  shipped->ApplySolver();
  ASSERT_EQ(Physics::solver().iterations, shipped->solverIterations);
  std::vector<Rigidbody*> tower;
  for (int i = 0; i < kTower; ++i)
    tower.push_back(Cube({0, kBox * (static_cast<float>(i) + 0.5f), 0}));
  // A loose heap to the side: three layers, each shifted by half a box, dropped from a little
  // above where it would rest.
  std::vector<Rigidbody*> pile;
  for (int layer = 0; layer < 3; ++layer)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        float shift = 0.25f * kBox * static_cast<float>(layer);
        pile.push_back(Cube({5.0f + shift + 1.02f * kBox * static_cast<float>(i),
                             0.05f + kBox * (static_cast<float>(layer) + 0.5f) * 1.1f,
                             shift + 1.02f * kBox * static_cast<float>(j)}));
      }
  Step(kTenSeconds);
  for (int i = 0; i < kTower; ++i) {
    Vector3 p = tower[i]->position();
    EXPECT_LT(std::hypot(p.x, p.z), 0.05f) << "box " << i << " of the tower drifted";
    EXPECT_NEAR(p.y, kBox * (static_cast<float>(i) + 0.5f), 0.03f) << "box " << i;
  }
  for (Rigidbody* rb : pile) {
    EXPECT_TRUE(rb->IsSleeping()) << "a box of the pile still moves after ten seconds";
    EXPECT_GT(rb->position().y, 0.0f);
  }
}

TEST_F(PhysicsSolverTest, TheSettingsReachTheSolver) {
  // One pass a step cannot hold a tall tower up straight: it sinks into itself or falls.
  PhysicsConfig weak;
  weak.solverIterations = 1;
  weak.ApplySolver();
  std::vector<Rigidbody*> tower;
  for (int i = 0; i < kTower; ++i)
    tower.push_back(Cube({0, kBox * (static_cast<float>(i) + 0.5f), 0}));
  Step(kTenSeconds);
  Vector3 top = tower.back()->position();
  EXPECT_TRUE(std::hypot(top.x, top.z) > 0.05f || top.y < (kTower - 0.5f) * kBox - 0.03f)
      << "the top box stood at " << top.y;
}

TEST_F(PhysicsSolverTest, OutOfRangeSettingsAreRefusedWholeAndResetRestoresBulletsDefaults) {
  Physics::Solver good;
  good.iterations = 7;
  ASSERT_TRUE(Physics::SetSolver(good));
  struct Case {
    int iterations;
    float residual, breaking, processing;
  } bad[] = {{0, 0, 0.02f, 1},  {7, -1, 0.02f, 1},  {7, 0, 0, 1},
             {7, 0, 0.02f, -1}, {7, NAN, 0.02f, 1}, {7, 0, INFINITY, 1}};
  for (const Case& c : bad) {
    Physics::Solver s;
    s.iterations = c.iterations;
    s.residualThreshold = c.residual;
    s.contactBreakingThreshold = c.breaking;
    s.contactProcessingThreshold = c.processing;
    EXPECT_FALSE(Physics::SolverProblem(s).empty());
    EXPECT_FALSE(Physics::SetSolver(s));
    EXPECT_EQ(Physics::solver().iterations, 7);
  }
  Physics::Reset();
  // Content that says nothing of the solver keeps Bullet's own behaviour.
  PhysicsConfig silent;
  const Physics::Solver& d = Physics::solver();
  EXPECT_EQ(d.iterations, 10);
  EXPECT_EQ(silent.Solver().iterations, d.iterations);
  EXPECT_EQ(silent.Solver().residualThreshold, 0.0f);
  EXPECT_EQ(silent.Solver().contactBreakingThreshold, 0.02f);
  EXPECT_EQ(silent.Solver().contactProcessingThreshold, 1e18f);
}

TEST_F(ContentTest, APhysicsConfigWithAnUnusableSolverIsAContentProblem) {
  content.Write("assets/physics.json", R"({"type": "PhysicsConfig", "solverIterations": 0})");
  ContentErrors errors, problems;
  Resources::Load("physics", typeid(PhysicsConfig), errors, problems);
  EXPECT_TRUE(problems.Contains("solverIterations")) << problems.ToString();
}

}  // namespace
