#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/levels/SubTheme.h"
#include "game/levels/SubThemeMeshTarget.h"
#include "game/levels/SubThemeParticlesTarget.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class SubThemeTargetTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject* go = GameObject::Create("Target");
    filter = go->AddComponent<MeshFilter>();
    filter->mesh = Mesh::Builtin("Cube");
    renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    target = go->AddComponent<SubThemeMeshTarget>();
    target->meshRenderer = renderer;
    target->meshFilter = filter;
  }

  std::shared_ptr<Material> shared = std::make_shared<Material>();
  MeshFilter* filter = nullptr;
  MeshRenderer* renderer = nullptr;
  SubThemeMeshTarget* target = nullptr;
};

TEST(SubThemeTest, GivesTheFirstAssetOfASlotAndNamesTheMissingOne) {
  SubTheme theme("meadow", {SubThemeAsset(ThemeTarget::FieldFloor, {0.1f, 0, 0, 1}),
                            SubThemeAsset(ThemeTarget::BoxGoodDark, {0.2f, 0, 0, 1}),
                            SubThemeAsset(ThemeTarget::FieldFloor, {0.3f, 0, 0, 1})});
  EXPECT_FLOAT_EQ(theme.GetAssetFor(ThemeTarget::FieldFloor).Color().r, 0.1f);
  EXPECT_FLOAT_EQ(theme.GetAssetFor(ThemeTarget::BoxGoodDark).Color().r, 0.2f);
  try {
    theme.GetAssetFor(ThemeTarget::FieldWall);
    FAIL() << "a missing slot must fail";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No asset found for target FieldWall, in theme meadow");
  }
}

TEST_F(SubThemeTargetTest, ColourIsAppliedOnlyAboveAlphaOfOneTenth) {
  struct Case {
    float alpha;
    bool applied;
  };
  for (Case c : {Case{0.0f, false}, Case{0.1f, false}, Case{0.11f, true}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.alpha);
    renderer->SetPropertyBlock({});
    target->ApplySubThemeAsset(SubThemeAsset(ThemeTarget::FieldFloor, {0.2f, 0.4f, 0.6f, c.alpha}));
    EXPECT_EQ(renderer->propertyBlock().hasColor, c.applied);
    if (c.applied) {
      EXPECT_EQ(renderer->propertyBlock().color, Color(0.2f, 0.4f, 0.6f, c.alpha));
    }
  }
}

TEST_F(SubThemeTargetTest, MaterialMeshAndTextureReplaceTheirsAndLeaveTheSharedOnesAlone) {
  auto themed = std::make_shared<Material>();
  auto texture = Texture::FromPixels(1, 1, {255, 0, 0, 255});
  auto sphere = Mesh::Builtin("Sphere");
  target->ApplySubThemeAsset(
      SubThemeAsset(ThemeTarget::FieldFloor, Color::clear(), themed, texture, sphere));
  EXPECT_EQ(filter->mesh, sphere);
  EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), texture);
  EXPECT_NE(renderer->sharedMaterial(), themed) << "the texture went on the shared material";
  EXPECT_EQ(themed->mainTexture(), nullptr);
  EXPECT_EQ(shared->mainTexture(), nullptr);

  // Nothing given: material and mesh stay.
  auto before = renderer->sharedMaterial();
  target->ApplySubThemeAsset(SubThemeAsset(ThemeTarget::FieldFloor, Color::clear()));
  EXPECT_EQ(renderer->sharedMaterial(), before);
  EXPECT_EQ(filter->mesh, sphere);
}

TEST_F(SubThemeTargetTest, RandomColourStaysWithinItsRangeAndKeepsAlpha) {
  target->randomColor = true;
  target->randomness = 0.2f;
  bool varied = false;
  for (int i = 0; i < 300; ++i) {
    target->ApplySubThemeAsset(SubThemeAsset(ThemeTarget::FieldFloor, {0.5f, 0.5f, 0.5f, 1}));
    Color c = renderer->propertyBlock().color;
    for (float channel : {c.r, c.g, c.b}) {
      EXPECT_GE(channel, 0.3f - 1e-6f);
      EXPECT_LE(channel, 0.7f + 1e-6f);
    }
    EXPECT_EQ(c.a, 1.0f);
    varied |= c.r != c.g || c.g != c.b || c.r != 0.5f;
  }
  EXPECT_TRUE(varied);
}

TEST_F(SubThemeTargetTest, ParticlesTakeTheStartColourAboveAlphaOfOneTenth) {
  GameObject* go = GameObject::CreateInactive("Sparks");
  auto* system = go->AddComponent<ParticleSystem>();
  auto* particles = go->AddComponent<SubThemeParticlesTarget>();
  particles->_particleSystem = system;
  go->SetActive(true);
  particles->ApplySubThemeAsset(SubThemeAsset(ThemeTarget::FieldWall, {1, 0, 0, 0.1f}));
  EXPECT_EQ(system->main().startColor, Color::white());
  particles->ApplySubThemeAsset(SubThemeAsset(ThemeTarget::FieldWall, {1, 0, 0, 0.11f}));
  EXPECT_EQ(system->main().startColor, Color(1, 0, 0, 0.11f));
}

}  // namespace
