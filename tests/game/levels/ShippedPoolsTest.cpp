#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/levels/LocationsConfig.h"
#include "tests/support/StoreTest.h"

namespace {

class ShippedPoolsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
  }
  void TearDown() override {
    engine::Resources::Clear();
    StoreTest::TearDown();
  }

  // Plays one level's composition as the game flow records it when the level completes.
  static void Play(LocationsConfig& config, int level, bool bonus,
                   std::map<std::string, int>& played, std::vector<std::string>* order = nullptr) {
    std::vector<int32_t> used;
    for (const auto& [index, name] : config.LocationsForLevel(
             level, [](int32_t pool) { return PlayerInfoPrefs::AvailableLocations(pool); },
             bonus)) {
      used.push_back(index);
      ++played[name];
      if (order != nullptr) order->push_back(name);
    }
    const LocationPool* pool = config.GetPool(level, bonus);
    ASSERT_NE(pool, nullptr) << level;
    PlayerInfoPrefs::SetLocationsUsed(used, *pool);
  }
};

// A player who goes from a fresh install through level 100, taking every bonus level offered on
// the way, meets every shipped stage: each pool holds no more stages than its levels draw.
TEST_F(ShippedPoolsTest, AHundredLevelsFromAFreshInstallPlayEveryStage) {
  auto config = engine::Resources::Load<LocationsConfig>("LocationsConfig");
  ASSERT_TRUE(config);
  std::map<std::string, int> played;
  std::map<int, std::string> firstOfPool;  // a pool's first level -> the first stage it shows
  for (int level = 1; level <= 100; ++level) {
    std::vector<std::string> order;
    Play(*config, level, false, played, &order);
    if (config->GetPool(level)->FromLevel() == level) firstOfPool[level] = order.front();
    if (config->BonusAfterLevel(level)) Play(*config, level + 1, true, played);
  }
  // The tools place the stage that shows a pool's new element alone where the first draw of the
  // pool's first level falls; a stage made before the schedule may take that place.
  for (const auto& [level, name] : firstOfPool) {
    bool intro = name.size() > 6 && name.compare(name.size() - 6, 6, "_first") == 0;
    EXPECT_TRUE(intro || name == "rows" || name == "bomb_rows") << level << ": " << name;
  }
  EXPECT_EQ(firstOfPool.size(), config->LocationsPools().size());
  std::vector<const LocationPool*> pools = {&config->BonusLocations()};
  for (const LocationPool& pool : config->LocationsPools()) pools.push_back(&pool);
  std::set<std::string> unplayed;
  for (const LocationPool* pool : pools)
    for (const std::string& name : pool->Location())
      if (played.count(name) == 0) unplayed.insert(name);
  std::string names;
  for (const std::string& name : unplayed) names += " " + name;
  EXPECT_TRUE(unplayed.empty()) << unplayed.size() << " stages never played:" << names;
  // Nothing comes round twice before its pool is used up (levels 96-100 only start the last one).
  for (const auto& [name, times] : played) EXPECT_LE(times, 2) << name;
}

}  // namespace
