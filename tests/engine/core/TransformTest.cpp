#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "support/ResetEverything.h"

using namespace engine;

namespace {

class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEverything(); }
  void TearDown() override { ResetEverything(); }
};

// The world pose worked out afresh from the local ones, up the chain.
Quaternion ChainRotation(const Transform* t) {
  Quaternion q = t->localRotation();
  for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) q = p->localRotation() * q;
  return q;
}

void ExpectWorldPoseFresh(const Transform* t, const std::string& after) {
  SCOPED_TRACE(after);
  Vector3 p = t->position(), expected = t->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero());
  EXPECT_NEAR(p.x, expected.x, 1e-4f);
  EXPECT_NEAR(p.y, expected.y, 1e-4f);
  EXPECT_NEAR(p.z, expected.z, 1e-4f);
  EXPECT_GT(std::abs(Quaternion::Dot(t->rotation(), ChainRotation(t))), 1.0f - 1e-5f);
}

// The world pose is kept between reads: any move anywhere up the chain must show at once.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeUpTheChain) {
  auto* top = GameObject::Create("Top")->transform();
  auto* mid = GameObject::Create("Mid", top)->transform();
  auto* leaf = GameObject::Create("Leaf", mid)->transform();
  auto* other = GameObject::Create("Other")->transform();
  mid->SetLocalPosition({0, 5, 0});
  leaf->SetLocalPosition({1, 0, 2});
  leaf->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  other->SetPosition({-4, 0, 0});
  ExpectWorldPoseFresh(leaf, "set up");

  struct Step {
    const char* what;
    void (*apply)(Transform* top, Transform* mid, Transform* leaf, Transform* other);
  };
  const Step steps[] = {
      {"top moved",
       [](Transform* t, Transform*, Transform*, Transform*) {
         t->SetPosition({10, 0, 0});
       }},
      {"mid turned", [](Transform*, Transform* m, Transform*,
                        Transform*) { m->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
      {"top scaled unevenly",
       [](Transform* t, Transform*, Transform*, Transform*) {
         t->SetLocalScale({2, 1, 3});
       }},
      {"leaf given a world pose",
       [](Transform*, Transform*, Transform* l, Transform*) {
         l->SetPositionAndRotation({3, 1, 4}, Quaternion::Euler(10, 20, 30));
       }},
      {"leaf moved to another parent",
       [](Transform*, Transform*, Transform* l, Transform* o) { l->SetParent(o); }},
      {"the new parent moved",
       [](Transform*, Transform*, Transform*, Transform* o) {
         o->SetPosition({0, 0, 7});
       }},
      {"the old parent moved", [](Transform* t, Transform*, Transform*, Transform*) {
         t->SetPosition({-10, 0, 0});
       }}};
  for (const Step& s : steps) {
    leaf->position();  // read, so a stale pose would be kept
    leaf->rotation();
    s.apply(top, mid, leaf, other);
    ExpectWorldPoseFresh(leaf, s.what);
  }
  // A world pose set on a child under a turned, scaled parent reads back as set.
  leaf->SetParent(mid);
  leaf->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 45, 0));
  Vector3 p = leaf->position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, 3.0f, 1e-4f);
}

}  // namespace
