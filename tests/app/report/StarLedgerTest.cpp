#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/report/StarLedger.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "support/TestWorld.h"

namespace {

class StarLedgerTest : public TestWorld {
 protected:
  // The next level starts with `levels` regular levels completed and `stars` held.
  static void NextLevelStarts(int levels, int stars) {
    PlayerInfoPrefs::LevelComplete().SetValue(levels);
    PlayerInfoPrefs::Stars().SetValue(stars);
    LevelLoader::LevelLoadStarted.Raise(std::make_shared<GameLevel>());
  }
};

// Stars spent in the store count back into what was earned, whether the purchase was seen a
// frame before the next level or in the very frame it starts; a bonus level after a level
// adds to that level's entry.
TEST_F(StarLedgerTest, EarnedCountsSpentStarsBackAndEachLevelKeepsItsLastEntry) {
  StarLedger ledger;
  ledger.Frame();
  NextLevelStarts(1, 300);
  NextLevelStarts(1, 350);  // the bonus level's gift
  ledger.Frame();
  PlayerInfoPrefs::Stars().SetValue(200);  // a skin of 150
  ledger.Frame();
  NextLevelStarts(2, 300);
  PlayerInfoPrefs::Stars().SetValue(200);  // a skin of 100, bought as the level loads
  NextLevelStarts(3, 200);

  struct Row {
    int level, held, earned;
  };
  ASSERT_EQ(ledger.Levels().size(), 3u);
  for (const Row& r : {Row{1, 350, 350}, Row{2, 300, 450}, Row{3, 200, 450}}) {
    SCOPED_TRACE(r.level);
    ASSERT_TRUE(ledger.Levels().count(r.level));
    EXPECT_EQ(ledger.Levels().at(r.level).held, r.held);
    EXPECT_EQ(ledger.Levels().at(r.level).earned, r.earned);
  }
  EXPECT_EQ(ledger.Spent(), 250);
  nlohmann::ordered_json j = ledger.ToJson();
  EXPECT_EQ(j["spent"], 250);
  EXPECT_EQ(j["levels"][1], (nlohmann::ordered_json{{"level", 2}, {"held", 300}, {"earned", 450}}));
}

}  // namespace
