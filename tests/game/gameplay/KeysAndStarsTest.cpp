#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/KeyBehaviour.h"
#include "game/gameplay/KeyCollectFxController.h"
#include "game/gameplay/StarBehaviour.h"
#include "game/levels/GameLevel.h"
#include "game/levels/KeyRandomGenerator.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/KeysCounter.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kKeyTemplate = R"({
  "name": "Key",
  "layer": 8,
  "components": [
    {"type": "BoxCollider", "size": [1, 1, 1]},
    {"type": "Rigidbody", "mass": 1, "isKinematic": true},
    {"type": "BoxBehaviour", "rb": {"ref": ""}, "boxCollider": {"ref": ""}, "collectable": false},
    {"type": "KeyBehaviour", "box": {"ref": ""}}
  ]
})";

class KeysTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::Clear();
    engine::Resources::SetValidating(false);
    engine::Resources::SetContentRoot(content.path());
    content.Write("templates/keys/key.json", kKeyTemplate);
    engine::Random::InitState(7);
    generator = GameObject::Create("Keys")->AddComponent<KeyRandomGenerator>();
    generator->keyPrefab = engine::Resources::LoadTemplate("keys/key");
    ASSERT_NE(generator->keyPrefab, nullptr);
    generator->randomPosMin = {-2, 1};
    generator->randomPosMax = {2, 3};
    generator->posY = 0.5f;
    generator->dropChance = 100;
    Frame();
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::Resources::Clear();
  }

  GameLocation* MakeLocation(Vector3 at, bool keySpot) {
    GameObject* root = GameObject::CreateInactive("Location");
    root->transform()->SetPosition(at);
    auto* loc = root->AddComponent<GameLocation>();
    if (keySpot) {
      GameObject* spot = GameObject::Create("KeySpot", root->transform());
      spot->transform()->SetLocalPosition({4.5f, 0.25f, 6});
      loc->keylocation = spot->transform();
    }
    root->SetActive(true);
    return loc;
  }

  std::shared_ptr<GameLevel> MakeLevel(int locations, bool bonus = false, bool keySpots = false) {
    auto level = std::make_shared<GameLevel>(1, bonus);
    for (int i = 0; i < locations; ++i)
      level->Locations.emplace_back(i,
                                    MakeLocation({0, 0, 62.0f * static_cast<float>(i)}, keySpots));
    return level;
  }

  // Announces the level and returns the location chosen for its key, or null.
  GameLocation* Draw(const std::shared_ptr<GameLevel>& level) {
    LevelLoader::LevelInstantiated.Raise(level);
    return generator->LocationToSpawnKey();
  }

  TempDir content;
  KeyRandomGenerator* generator = nullptr;
};

}  // namespace

TEST_F(KeysTest, WhetherALevelGetsAKey) {
  struct Case {
    const char* name;
    int keys;
    float dropChance;
    bool bonus;
    int expectedLevelsWithKey;  // of 40
  };
  const Case cases[] = {
      {"three keys held: never", 3, 100, false, 0},
      {"more than three: never", 9, 100, false, 0},
      {"two keys held: always at 100", 2, 100, false, 40},
      {"no chance", 0, 0, false, 0},
      {"bonus levels never", 0, 100, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerInfoPrefs::Keys().SetValue(c.keys);
    generator->dropChance = c.dropChance;
    int withKey = 0;
    for (int i = 0; i < 40; ++i) {
      auto level = MakeLevel(3, c.bonus);
      GameLocation* chosen = Draw(level);
      if (chosen == nullptr) continue;
      ++withKey;
      bool inLevel = false;
      for (const auto& l : level->Locations) inLevel |= l.Location() == chosen;
      EXPECT_TRUE(inLevel);
    }
    EXPECT_EQ(withKey, c.expectedLevelsWithKey);
  }
}

TEST_F(KeysTest, EveryLocationOfALevelCanBeChosen) {
  auto level = MakeLevel(3);
  std::vector<int> hits(3, 0);
  for (int i = 0; i < 300; ++i) {
    GameLocation* chosen = Draw(level);
    for (size_t j = 0; j < 3; ++j) hits[j] += level->Locations[j].Location() == chosen;
  }
  for (int h : hits) EXPECT_GT(h, 50);
}

TEST_F(KeysTest, KeyAppearsOnItsLocationAtTheSpotOrWithinTheRange) {
  for (bool keySpot : {true, false}) {
    SCOPED_TRACE(keySpot ? "key spot" : "random place");
    for (int i = 0; i < 20; ++i) {
      auto level = MakeLevel(2, false, keySpot);
      GameLocation* chosen = Draw(level);
      ASSERT_NE(chosen, nullptr);
      GameLocation* other = level->Locations[0].Location() == chosen
                                ? level->Locations[1].Location()
                                : level->Locations[0].Location();
      GameEvents::LocationStarted.Raise(other);
      EXPECT_EQ(generator->Key(), nullptr) << "not on another location";
      GameEvents::LocationStarted.Raise(chosen);
      BoxBehaviour* key = generator->Key();
      ASSERT_NE(key, nullptr);
      EXPECT_EQ(key->transform()->parent(), chosen->transform());
      EXPECT_FALSE(key->RigidbodyComponent()->isKinematic()) << "awake at once";
      Vector3 at = key->transform()->position();
      Vector3 origin = chosen->transform()->position();
      if (keySpot) {
        EXPECT_EQ(at, chosen->KeyLocation()->position());
      } else {
        EXPECT_GE(at.x - origin.x, -2.0f);
        EXPECT_LE(at.x - origin.x, 2.0f);
        EXPECT_GE(at.z - origin.z, 1.0f);
        EXPECT_LE(at.z - origin.z, 3.0f);
        EXPECT_FLOAT_EQ(at.y - origin.y, 0.5f);
      }
      GameEvents::LevelComplete.Raise(level);
      EXPECT_EQ(generator->Key(), nullptr);
    }
  }
}

TEST_F(KeysTest, AnUntakenKeyFreezesWhenTheNextLocationStarts) {
  auto level = MakeLevel(2);
  GameLocation* chosen = nullptr;
  for (int draws = 0; draws < 1000 && chosen != level->Locations[0].Location(); ++draws)
    chosen = Draw(level);
  ASSERT_EQ(chosen, level->Locations[0].Location()) << "the first location is never drawn";
  GameEvents::LocationStarted.Raise(chosen);
  BoxBehaviour* key = generator->Key();
  ASSERT_NE(key, nullptr);
  Step(5);
  GameEvents::LocationStarted.Raise(level->Locations[1].Location());
  EXPECT_EQ(generator->Key(), nullptr);
  EXPECT_TRUE(key->RigidbodyComponent()->isKinematic());
  EXPECT_FALSE(key->ColliderComponent()->enabled()) << "it can no longer be taken";
  EXPECT_TRUE(key->gameObject()->activeSelf()) << "it stays lying there";
}

TEST_F(KeysTest, TakingTheKeyWithTwoHeldGivesTheThirdAndSendsItsSparkleToSlotThree) {
  PlayerInfoPrefs::Keys().SetValue(2);
  auto level = MakeLevel(1);
  ASSERT_NE(Draw(level), nullptr);
  GameEvents::LocationStarted.Raise(level->Locations[0].Location());
  BoxBehaviour* key = generator->Key();
  ASSERT_NE(key, nullptr);
  Frame();  // the key listens from its first frame
  std::vector<int> requested;
  int listener = 0;
  KeyCollectFxController::FxRequested.Join(&listener, [&](KeyBehaviour* const& k, const int& n) {
    EXPECT_EQ(k, key->GetComponent<KeyBehaviour>());
    requested.push_back(n);
  });
  key->InvokeBoxFell();
  KeyCollectFxController::FxRequested.Leave(&listener);
  EXPECT_EQ(PlayerInfoPrefs::Keys().Value(), 3);
  EXPECT_EQ(requested, std::vector<int>{3});
  EXPECT_EQ(Draw(MakeLevel(2)), nullptr) << "no key for a player holding three";
}

TEST_F(KeysTest, AStarAddsOneStar) {
  GameObject* go = GameObject::Create("Star");
  go->AddComponent<engine::BoxCollider>();
  auto* rb = go->AddComponent<engine::Rigidbody>();
  auto* box = go->AddComponent<BoxBehaviour>();
  box->rb = rb;
  go->AddComponent<StarBehaviour>()->box = box;
  PlayerInfoPrefs::Stars().SetValue(41);
  Frame();
  box->InvokeBoxFell();
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 42);
}

namespace {

class KeysCounterTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    auto texture = engine::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 255));
    collected = engine::Sprite::Create(texture);
    empty = engine::Sprite::Create(texture);
    GameObject* row = GameObject::CreateInactive("Keys");
    counter = row->AddComponent<Quillmoor::KeysCounter>();
    for (int i = 0; i < 3; ++i) {
      auto* slot = GameObject::Create("Slot", row->transform())->AddComponent<engine::Image>();
      counter->_keys.push_back(slot);
      slots.push_back(slot);
    }
    counter->_keyCollected = collected;
    counter->_keyEmpty = empty;
    counter->_updateDelay = 0.5f;
  }

  int Shown() const {
    int n = 0;
    for (auto* s : slots) n += s->sprite == collected;
    return n;
  }

  std::shared_ptr<engine::Sprite> collected, empty;
  Quillmoor::KeysCounter* counter = nullptr;
  std::vector<engine::Image*> slots;
};

}  // namespace

TEST_F(KeysCounterTest, ShowsTheLastOfQuickChangesOnlyAfterTheDelay) {
  PlayerInfoPrefs::Keys().SetValue(1);
  counter->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(), 1);
  PlayerInfoPrefs::Keys().SetValue(2);
  Frames(6);
  PlayerInfoPrefs::Keys().SetValue(3);
  std::vector<int> seen;
  for (int i = 0; i < 40; ++i) {
    Frame();
    seen.push_back(Shown());
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 2), 0) << "2 is never shown";
  EXPECT_EQ(seen[25], 1) << "still 1 just before 0.5 s after the last change";
  EXPECT_EQ(seen.back(), 3);
}

TEST_F(KeysCounterTest, InactiveCounterCatchesUpWhenEnabledAndCountsAreClamped) {
  counter->gameObject()->SetActive(true);
  counter->gameObject()->SetActive(false);
  PlayerInfoPrefs::Keys().SetValue(2);
  Frames(40);
  EXPECT_EQ(Shown(), 0) << "nothing pending while inactive";
  counter->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(), 2) << "enabling shows the value at once";

  // Disabling cancels a pending update and shows the current value.
  PlayerInfoPrefs::Keys().SetValue(1);
  counter->gameObject()->SetActive(false);
  EXPECT_EQ(Shown(), 1);

  for (auto [n, shown] : {std::pair{7, 3}, std::pair{0, 0}, std::pair{-2, 0}}) {
    counter->Show(n);
    EXPECT_EQ(Shown(), shown) << n;
    for (auto* s : slots) EXPECT_NE(s->sprite, nullptr);
  }
}
