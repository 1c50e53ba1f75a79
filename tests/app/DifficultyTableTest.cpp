#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DifficultyTable.h"

namespace {

DifficultyTable::Stage MakeStage(const std::string& name, int limit, std::vector<int> launches,
                                 int tries, int endingBoxes, int obstacles, int failedAtLess1,
                                 int failedAtLess2) {
  DifficultyTable::Stage s;
  s.name = name;
  s.boxes = 10;
  s.endingBoxes = endingBoxes;
  s.obstacles = obstacles;
  s.launchLimit = limit;
  s.launches = std::move(launches);
  s.tries = tries;
  s.tighterTries = {tries, tries};
  s.tighterFailed = {failedAtLess1, failedAtLess2};
  return s;
}

}  // namespace

// A pool's figures: the bot's launches pooled over every cleared try, the margin per stage from
// its worst cleared try, a stage no try cleared left out of the margins but counted as failing.
TEST(DifficultyTableTest, APoolIsSummedUpFromItsStagesTries) {
  DifficultyTable::Pool pool;
  pool.name = "8";
  pool.fromLevel = 8;
  pool.toLevel = 19;
  pool.stages = {MakeStage("roomy", 12, {3, 4, 5}, 3, 0, 1, 0, 0),
                 MakeStage("tight", 6, {6, 5, 6}, 3, 2, 0, 2, 3),
                 MakeStage("lost", 8, {}, 3, 1, 2, 3, 3)};
  DifficultyTable::Row r = DifficultyTable::Summarize(pool);
  EXPECT_EQ(r.stages, 3);
  EXPECT_EQ(r.launchesMedian, 5);  // of 3 4 5 5 6 6
  EXPECT_EQ(r.launchesMax, 6);
  EXPECT_EQ(r.limitMedian, 8);
  ASSERT_TRUE(r.marginMin && r.marginMedian);
  EXPECT_EQ(*r.marginMin, 0);     // tight: 6 of 6
  EXPECT_EQ(*r.marginMedian, 7);  // roomy: 12 less 5
  EXPECT_DOUBLE_EQ(r.endingBoxesPerStage, 1.0);
  EXPECT_DOUBLE_EQ(r.obstaclesPerStage, 1.0);
  EXPECT_DOUBLE_EQ(r.failShare[0], 3.0 / 9);
  EXPECT_DOUBLE_EQ(r.failShare[1], 5.0 / 9);
  EXPECT_DOUBLE_EQ(r.failShare[2], 6.0 / 9);

  // A pool of stages that never cleared has no margin, and says so rather than a number.
  DifficultyTable::Pool hopeless{"bonus", 1, 0, {MakeStage("lost", 8, {}, 2, 0, 0, 2, 2)}};
  DifficultyTable::Row h = DifficultyTable::Summarize(hopeless);
  EXPECT_FALSE(h.marginMin.has_value());
  EXPECT_DOUBLE_EQ(h.failShare[0], 1.0);
  nlohmann::json j = nlohmann::json::parse(DifficultyTable::Json({pool, hopeless}));
  ASSERT_EQ(j["pools"].size(), 2u);
  EXPECT_EQ(j["pools"][0]["toLevel"], 19);
  EXPECT_TRUE(j["pools"][1]["toLevel"].is_null()) << "the last pool has no end";
  EXPECT_TRUE(j["pools"][1]["marginMin"].is_null());
  EXPECT_EQ(j["pools"][0]["stageList"][1]["margin"], 0);
  std::string text = DifficultyTable::Text({pool, hopeless});
  EXPECT_NE(text.find("8-19"), std::string::npos) << text;
  EXPECT_NE(text.find("1+"), std::string::npos) << text;
}
