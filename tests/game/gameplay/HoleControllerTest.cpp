#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleController.h"
#include "game/gameplay/HoleMovementController.h"
#include "game/skins/GameResources.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The hole rig built in code around skins loaded from a small catalogue: "a" (authored
// locked), "b" and "c", each with its own picture.
class HoleControllerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    const std::filesystem::path shipped = QUILLMOOR_SOURCE_DIR "/content/textures/skins";
    const std::pair<const char*, const char*> pictures[] = {
        {"a", "candy"}, {"b", "classic"}, {"c", "dusk"}};
    std::filesystem::create_directories(content / "textures/skins");
    for (const auto& [id, picture] : pictures) {
      std::filesystem::copy_file(shipped / (std::string(picture) + ".png"),
                                 content / (std::string("textures/skins/") + id + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    const std::pair<const char*, const char*> locks[] = {
        {"a", "true"}, {"b", "false"}, {"c", "false"}, {"x", "true"}};
    for (const auto& [id, locked] : locks) {
      std::string texture = id == std::string("x") ? "a" : id;
      content.Write(std::string("assets/skins/") + id + ".json",
                    R"({"type": "HoleSettings", "_id": ")" + std::string(id) +
                        R"(", "_sprite": {"asset": "skins/)" + texture +
                        R"("}, "_texture2D": {"asset": "skins/)" + texture +
                        R"("}, "_isLocked": )" + locked + "}");
    }
    content.Write("assets/first_locked.json", R"({"type": "GameResources", "_holeSettings": {
      "a": {"asset": "skins/a"}, "b": {"asset": "skins/b"}, "c": {"asset": "skins/c"}}})");
    content.Write("assets/all_locked.json", R"({"type": "GameResources", "_holeSettings": {
      "a": {"asset": "skins/a"}, "x": {"asset": "skins/x"}}})");
    Restart();
  }
  void TearDown() override {
    TestWorld::TearDown();
    Resources::Clear();
  }

  void Restart() {
    ResetAll();
    Resources::Clear();
    Resources::SetContentRoot(content.path());
    shared = std::make_shared<Material>();
    shared->SetMainTexture(authored);
    mask = std::make_shared<Material>();
  }

  void BuildRig(const std::string& catalogue) {
    GameObject* root = GameObject::CreateInactive("HoleRig");
    GameObject* hole = GameObject::Create("Hole", root->transform());
    hole->AddComponent<SphereCollider>()->SetRadius(0.5f);
    body = hole->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                         RigidbodyConstraints::FreezeRotation);
    movement = hole->AddComponent<HoleMovementController>();
    movement->rgBody = body;
    renderer = GameObject::Create("Inside", hole->transform())->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);

    controller = root->AddComponent<HoleController>();
    controller->_gameResources = Resources::Load<Quillmoor::GameResources>(catalogue);
    ASSERT_TRUE(controller->_gameResources);
    controller->_holeRenderer = renderer;
    controller->holeMovement = movement;
    controller->maskMaterial = mask;
    auto zone = [&](const char* name) {
      return GameObject::Create(name, hole->transform())->AddComponent<HoleBoxTriggerEventRaiser>();
    };
    controller->activator = zone("Activator");
    controller->sucker = zone("Sucker");
    controller->fall = zone("Fall");
    controller->floor =
        GameObject::Create("Floor", root->transform())->AddComponent<HoleBoxCollideEventRaiser>();
    root->SetActive(true);
  }

  std::shared_ptr<Texture> Worn() { return renderer->material()->mainTexture(); }
  std::shared_ptr<Texture> Picture(const std::string& id) {
    return controller->_gameResources->FindSkin(id)->Texture2D();
  }

  GameLocation* Location(Vector3 entry) {
    GameObject* root = GameObject::CreateInactive("Location");
    GameObject* point = GameObject::Create("Entry", root->transform());
    point->transform()->SetPosition(entry);
    auto* location = root->AddComponent<GameLocation>();
    location->entryPoint = point->transform();
    root->SetActive(true);
    return location;
  }

  TempDir content;
  const std::shared_ptr<Texture> authored = Texture::FromPixels(1, 1, {0, 0, 0, 255}, "authored");
  std::shared_ptr<Material> shared, mask;
  Rigidbody* body = nullptr;
  HoleMovementController* movement = nullptr;
  MeshRenderer* renderer = nullptr;
  HoleController* controller = nullptr;
};

}  // namespace

TEST_F(HoleControllerTest, TheFirstRunPicksTheFirstSkinAuthoredAsUnlocked) {
  struct Case {
    const char* what;
    const char* catalogue;
    const char* selected;  // before the rig wakes
    const char* stored;    // after
    const char* worn;      // "" for the material's own picture
    bool holeIsNull;
  };
  const Case cases[] = {
      {"nothing selected", "first_locked", "", "b", "b", false},
      {"nothing selected, nothing free", "all_locked", "", "", "", true},
      {"a locked skin selected before", "first_locked", "a", "a", "a", false},
      {"an unknown skin selected", "first_locked", "zzz", "zzz", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    PlayerInfoPrefs::SelectedHole().SetValue(std::string(c.selected));
    LogCapture log;
    BuildRig(c.catalogue);
    EXPECT_EQ(PlayerInfoPrefs::SelectedHole().Value(), std::string(c.stored));
    EXPECT_EQ(Worn(), *c.worn ? Picture(c.worn) : authored);
    EXPECT_EQ(shared->mainTexture(), authored) << "the shared material is left alone";
    bool logged = false;
    for (const LogEntry& e : log.entries())
      logged |= e.level == LogLevel::Error && e.message == "Hole is null";
    EXPECT_EQ(logged, c.holeIsNull);
  }
}

TEST_F(HoleControllerTest, EveryNewSelectionIsWornAtOnce) {
  BuildRig("first_locked");
  ASSERT_EQ(Worn(), Picture("b"));
  struct Step {
    const char* select;
    const char* worn;
  };
  for (const Step& s : {Step{"c", "c"}, Step{"nope", "c"}, Step{"", "c"}, Step{"a", "a"}}) {
    SCOPED_TRACE(s.select);
    PlayerInfoPrefs::SelectedHole().SetValue(std::string(s.select));
    EXPECT_EQ(Worn(), Picture(s.worn));
  }
}

TEST_F(HoleControllerTest, ZoneContactsComeOutAsTheControllersEvents) {
  BuildRig("first_locked");
  Collider* box = GameObject::Create("Box")->AddComponent<BoxCollider>();
  struct Heard {
    bool enter;
    int source;
    bool trigger;
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
  auto trigger = [&](bool enter) {
    return [&, enter](Collider* const& c, const TriggerSource& s) {
      EXPECT_EQ(c, box);
      heard.push_back({enter, static_cast<int>(s), true});
    };
  };
  auto collide = [&](bool enter) {
    return [&, enter](Collider* const& c, const CollideSource& s) {
      EXPECT_EQ(c, box);
      heard.push_back({enter, static_cast<int>(s), false});
    };
  };
  controller->BoxTriggerEnter.Join(this, trigger(true));
  controller->BoxTriggerExit.Join(this, trigger(false));
  controller->BoxCollideEnter.Join(this, collide(true));
  controller->BoxCollideExit.Join(this, collide(false));

  struct Case {
    HoleBoxTriggerEventRaiser* zone;  // null: the floor
    TriggerSource source;
  };
  const Case cases[] = {{controller->activator.get(), TriggerSource::Activator},
                        {controller->sucker.get(), TriggerSource::Sucker},
                        {controller->fall.get(), TriggerSource::Fall},
                        {nullptr, TriggerSource::Activator}};
  for (const Case& c : cases) {
    for (bool enter : {true, false}) {
      heard.clear();
      if (c.zone)
        c.zone->Trigger.Raise(box, enter);
      else
        controller->floor->Collide.Raise(box, enter);
      const Heard expected = c.zone ? Heard{enter, static_cast<int>(c.source), true}
                                    : Heard{enter, static_cast<int>(CollideSource::Floor), false};
      EXPECT_EQ(heard, std::vector<Heard>{expected})
          << static_cast<int>(c.source) << " enter " << enter;
    }
  }
}

TEST_F(HoleControllerTest, AStartingLocationPutsTheHoleAtRestOnItsEntryPoint) {
  BuildRig("first_locked");
  movement->Move({10, 20});
  Step(3);
  ASSERT_GT(body->velocity().sqrMagnitude(), 1.0f);

  GameLocation* location = Location({3, 2.5f, 7});
  bool restedWhenStarted = false;
  GameEvents::LocationStarted.Join(this, [&](GameLocation* const&) {
    restedWhenStarted = movement->transform()->position() == Vector3{3, 0, 7} &&
                        body->velocity() == Vector3::zero();
  });
  GameEvents::InvokeLocationStarted(location);
  EXPECT_TRUE(restedWhenStarted) << "later listeners find the hole in place";
  EXPECT_TRUE(controller->gameObject()->activeSelf());
  Step(3);
  EXPECT_LT(Vector3::Distance(movement->transform()->position(), {3, 0, 7}), 1e-3f);
  EXPECT_LT(body->velocity().sqrMagnitude(), 1e-6f);
  EXPECT_EQ(controller->HolePosition(), movement->transform()->position());
}

TEST_F(HoleControllerTest, DisablingTheRigClearsTheHolePositionOfTheMask) {
  struct Case {
    const char* what;
    bool locationStart;
  };
  for (const Case& c : {Case{"rig switched off", false}, Case{"a location starts", true}}) {
    SCOPED_TRACE(c.what);
    Restart();
    BuildRig("first_locked");
    mask->SetVector("_HolePosition", Vector4{1, 0, 5, 1});
    if (c.locationStart)
      GameEvents::InvokeLocationStarted(Location({0, 0, 40}));
    else
      controller->gameObject()->SetActive(false);
    EXPECT_EQ(mask->GetVector("_HolePosition"), (Vector4{0, 0, 0, 0}));
  }
}
