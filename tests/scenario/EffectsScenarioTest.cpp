#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GoalSteeredParticles.h"
#include "game/gameplay/HoleController.h"
#include "game/gameplay/HoleFx.h"
#include "game/gameplay/KeyCollectFxController.h"
#include "game/gameplay/ParticleSystemKeysGoal_FX.h"
#include "game/levels/KeyRandomGenerator.h"
#include "game/ui/KeysCounter.h"
#include "game/ui/WinScreenController.h"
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

namespace {

float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// A key's trail of sparkles is born over the hole on screen and ends in the slot the new key
// fills, for each of the three slots.
TEST_F(GameScenario, ShippedKeyTrailEndsInTheSlotOfTheNewKey) {
  StartGame(1);
  auto* trail = FindOne<ParticleSystemKeysGoal_FX>();
  auto* counter = FindOne<Quillmoor::KeysCounter>();
  auto* camera = FindOne<engine::Camera>();
  ASSERT_NE(trail, nullptr);
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(camera, nullptr);
  engine::ParticleSystem* ps = trail->particleSystem1.get();
  ASSERT_NE(ps, nullptr);
  ASSERT_EQ(counter->_keys.size(), 3u);
  Frames(120);  // the camera settles over the field
  for (int keys = 1; keys <= 3; ++keys) {
    SCOPED_TRACE(std::to_string(keys) + " keys");
    ps->Clear();
    PlayerInfoPrefs::Keys().SetValue(keys);
    KeyCollectFxController::RequestFx(nullptr, keys);
    Frame();
    ASSERT_GT(ps->particleCount(), 0) << "the trail starts with the key";
    engine::Vector3 over = camera->WorldToScreenPoint(hole->transform()->position());
    for (const auto& p : ps->particles())
      EXPECT_LT(PlanarDistance(ps->WorldPosition(p), over), 80.0f) << "born over the hole";

    engine::Vector3 slot = counter->_keys[static_cast<size_t>(keys - 1)]->transform()->position();
    int endings = 0;
    ASSERT_TRUE(PlayUntil(4.0f, [&] {
      // A particle dies as it reaches the slot, often before its last moments of life, so
      // one seen close to the slot counts as an ending too.
      for (const auto& p : ps->particles()) {
        const float away = PlanarDistance(ps->WorldPosition(p), slot);
        if (away < 12.0f)
          ++endings;
        else if (p.remainingLifetime < p.startLifetime * 0.08f)
          ADD_FAILURE() << "ends " << away << " from its slot";
      }
      return ps->particleCount() == 0 && !ps->isEmitting();
    }));
    EXPECT_GT(endings, 0);
  }
}

// Stars won on the win screen fly from the gift into the stars counter, which pulses as they
// land and settles back to its size.
TEST_F(GameScenario, ShippedStarsWonFlyIntoTheStarsCounterAndPulseIt) {
  StartGame(1);
  PlayerInfoPrefs::Keys().SetValue(0);
  // A level after which the win screen offers a gift, the reward that gives stars.
  auto config = Config();
  int32_t done = 1;
  while (Quillmoor::WinScreenController::Decide(0, false, done, config.get()) !=
         Quillmoor::LevelCompleteReward::Gift)
    ASSERT_LT(++done, 50);
  PlayerInfoPrefs::LevelComplete().SetValue(done);
  ScreensState::PushScreen(AppScreen::LevelComplete, true, false);
  Frame();
  engine::GameObject* icon = engine::GameObject::Find("StarsIcon");
  ASSERT_NE(icon, nullptr);
  const engine::Vector3 rest = icon->transform()->localScale();
  std::vector<engine::ParticleSystem*> systems;
  for (GoalSteeredParticles* fx :
       icon->transform()->root()->gameObject()->GetComponentsInChildren<GoalSteeredParticles>())
    if (fx->particleSystem1) systems.push_back(fx->particleSystem1.get());
  ASSERT_GE(systems.size(), 2u);
  auto live = [&] {
    int n = 0;
    for (auto* ps : systems) n += ps->particleCount();
    return n;
  };
  Frames(3);
  EXPECT_EQ(live(), 0) << "nothing flies before stars are won";

  PlayerInfoPrefs::Stars().SetValue(PlayerInfoPrefs::Stars().Value() + 30);
  Frame();
  EXPECT_GT(live(), 0);
  float biggest = rest.x;
  const engine::Vector3 goal = icon->transform()->position();
  ASSERT_TRUE(PlayUntil(4.0f, [&] {
    biggest = std::max(biggest, icon->transform()->localScale().x);
    for (auto* ps : systems)
      for (const auto& p : ps->particles()) {
        if (p.remainingLifetime >= p.startLifetime * 0.05f) continue;
        EXPECT_LT(PlanarDistance(ps->WorldPosition(p), goal), 12.0f) << "lands on the icon";
      }
    return live() == 0;
  }));
  EXPECT_GT(biggest, rest.x * 1.15f) << "the counter pulses as stars land";
  Frames(30);
  EXPECT_NEAR(icon->transform()->localScale().x, rest.x, 0.01f) << "and settles back";

  // Stars spent send nothing.
  PlayerInfoPrefs::Stars().SetValue(PlayerInfoPrefs::Stars().Value() - 10);
  Frame();
  EXPECT_EQ(live(), 0);
}
