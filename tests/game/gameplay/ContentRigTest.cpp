#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/BoxesPhysicsInteractions.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleController.h"
#include "game/gameplay/HoleMovementController.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ContentRigTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Resources::Clear();
    Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
    GameObject* physics = GameObject::CreateInactive("Physics");
    physics->AddComponent<LayerCollisionMatrix>()->collisions = {"8: 0 8 9 10", "9: 8", "10: 8",
                                                                 "12: 0"};
    physics->SetActive(true);
    auto rigTemplate = Resources::LoadTemplate("hole/hole_rig");
    ASSERT_TRUE(rigTemplate);
    rig = rigTemplate->Instantiate()->GetComponent<HoleController>();
    ASSERT_TRUE(rig);
    GameObject* ix = GameObject::CreateInactive("Interactions");
    auto* interactions = ix->AddComponent<BoxesPhysicsInteractions>();
    interactions->physicsConfig = Resources::Load<PhysicsConfig>("physics/physics");
    interactions->holeController = rig;
    ix->SetActive(true);
  }
  void TearDown() override {
    TestWorld::TearDown();
    Resources::Clear();
  }

  GameLocation* Location(const std::string& name) {
    auto t = Resources::LoadTemplate("locations/" + name);
    if (!t) return nullptr;
    return t->Instantiate<GameLocation>({0, 0, 0}, Quaternion::identity());
  }

  HoleController* rig = nullptr;
};

}  // namespace

TEST_F(ContentRigTest, TheRigSwallowsWhatItIsLaunchedAt) {
  GameLocation* loc = Location("rows");
  ASSERT_TRUE(loc);
  EXPECT_EQ(loc->BoxesCollectableGoal(), 10);
  int collected = 0;
  GameEvents::CollectBlock.Join(this, [&] { ++collected; });
  GameEvents::InvokeLocationStarted(loc);
  loc->ActivatePhysics([] { return Vector3::zero(); });
  Step(10);
  HoleMovementController* hole = rig->holeMovement.get();
  EXPECT_EQ(hole->transform()->position(), (Vector3{0, 0, -5}));
  hole->Move({0, 2.2f});  // straight up the field, to stop among the rows
  for (int i = 0; i < 400 && collected < 2; ++i) Step();
  EXPECT_GE(collected, 2);
}
