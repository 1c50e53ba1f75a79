#include "engine/ui/Image.h"
#include "game/gameplay/HoleController.h"
#include "game/gameplay/HoleFx.h"
#include "game/gameplay/KeyCollectFxController.h"
#include "game/levels/KeyRandomGenerator.h"
#include "game/ui/KeysCounter.h"
#include "scenario/GameScenario.h"

// The shipped scene: the key's sparkle lands on the HUD slot that the key counter then fills,
// and the hole's fall burst plays.
TEST_F(GameScenario, ShippedKeySparkleFliesToTheSlotTheCounterFills) {
  StartGame(1);
  auto* fx = FindOne<KeyCollectFxController>();
  auto* counter = FindOne<Quillmoor::KeysCounter>();
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(FindOne<KeyRandomGenerator>(), nullptr);
  ASSERT_EQ(fx->_targets.size(), 3u);
  ASSERT_EQ(counter->_keys.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(fx->_targets[i]);
    EXPECT_EQ(fx->_targets[i]->gameObject(), counter->_keys[i]->gameObject());
  }

  PlayerInfoPrefs::Keys().SetValue(2);
  KeyCollectFxController::RequestFx(nullptr, 2);
  engine::GameObject* sparkle = fx->_particles->gameObject();
  EXPECT_TRUE(sparkle->activeInHierarchy());
  Frames(100);
  EXPECT_FALSE(sparkle->activeSelf()) << "out after its flight";
  engine::Vector3 slot = fx->_targets[1]->transform()->position();
  engine::Vector3 at = sparkle->transform()->position();
  EXPECT_NEAR(at.x, slot.x, 2.0f);
  EXPECT_NEAR(at.y, slot.y, 2.0f);
  EXPECT_EQ(counter->_keys[1]->sprite, counter->_keyCollected);
  EXPECT_EQ(counter->_keys[2]->sprite, counter->_keyEmpty);

  auto* holeFx = FindOne<HoleFx>();
  ASSERT_NE(holeFx, nullptr);
  ASSERT_TRUE(holeFx->fx);
  holeFx->holeController->BoxTriggerEnter.Raise(nullptr, TriggerSource::Fall);
  Frame();
  EXPECT_GT(holeFx->fx->particleCount(), 0);
}
