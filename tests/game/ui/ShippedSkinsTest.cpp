#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "game/skins/GameResources.h"
#include "game/skins/HoleSettings.h"
#include "game/ui/chest/ChestController.h"
#include "game/ui/chest/ChestHole.h"
#include "game/ui/store/StoreController.h"
#include "support/TestWorld.h"

using namespace Quillmoor;

namespace {

class ShippedSkinsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::Resources::Clear();
  }
};

// The catalogue, the store and the chest prizes hold the same skins: one left out of the store
// can never be won there, one left out of the catalogue cannot be worn, and one with no chest
// prize is never a chest's. Each skin has a look of its own.
TEST_F(ShippedSkinsTest, TheStoreAndTheChestsOfferEveryCataloguedSkinEachWithItsOwnLook) {
  auto catalogue = engine::Resources::Load<GameResources>("GameResources");
  ASSERT_TRUE(catalogue);
  std::vector<std::shared_ptr<HoleSettings>> skins;
  for (const auto& [id, skin] : catalogue->HoleSettings()) {
    ASSERT_TRUE(skin) << id;
    EXPECT_EQ(skin->Id(), id) << "an entry under another id is never worn";
    skins.push_back(skin);
  }

  auto screen = engine::Resources::LoadTemplate("ui/store/store_screen");
  ASSERT_TRUE(screen);
  auto* store = screen->Instantiate()->GetComponent<StoreController>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Items(), skins) << "the store shows the catalogue, in its order";

  auto room = engine::Resources::LoadTemplate("ui/chest/chest_room");
  ASSERT_TRUE(room);
  auto* chests = room->Instantiate()->GetComponentInChildren<Chest::ChestController>(true);
  ASSERT_NE(chests, nullptr);
  std::set<const HoleSettings*> prizes;
  for (const Chest::ChestData& data : chests->_chestsPremium) {
    ASSERT_TRUE(data.Item());
    if (auto* hole = data.Item()->Instantiate()->GetComponentInChildren<Chest::ChestHole>(true))
      prizes.insert(hole->_holeSettings.get());
  }

  std::set<std::vector<uint8_t>> looks;
  for (const auto& skin : skins) {
    SCOPED_TRACE(skin->Id());
    const bool owned = !skin->IsLocked() && skin->VideoAdsCount() <= 0;
    EXPECT_EQ(prizes.count(skin.get()), owned ? 0u : 1u) << "a prize exactly when it is not free";
    ASSERT_TRUE(skin->Texture2D());
    ASSERT_TRUE(skin->Sprite());
    EXPECT_TRUE(looks.insert(skin->Texture2D()->pixels()).second) << "another skin's look";
  }
  Frame();
}

}  // namespace
