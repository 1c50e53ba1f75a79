#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SubtractiveRandom.h"
#include "game/levels/LocationsConfig.h"
#include "tests/support/ContentTest.h"

namespace {

using Pairs = std::vector<LocationsConfig::ComposedLocation>;

std::string Pool(int fromLevel, int count, const std::string& prefix = "L") {
  std::string names;
  for (int i = 0; i < count; ++i) names += (i ? ", \"" : "\"") + prefix + std::to_string(i) + "\"";
  return R"({"fromLevel": )" + std::to_string(fromLevel) + R"(, "_location": [)" + names + "]}";
}

class LocationsConfigTest : public ContentTest {
 protected:
  // A configuration asset with the given fields over workable defaults; `extra` holds more
  // fields as JSON members (", \"bonusLevelEvery\": 0"), which replace the defaults.
  std::shared_ptr<LocationsConfig> Config(int min, int max, const std::string& pools,
                                          const std::string& extra = "") {
    std::map<std::string, std::string> fields = {
        {"_locationPath", R"("locations")"},
        {"locationsDistance", "40"},
        {"bonusLevelEvery", "5"},
        {"locationsAmountRandomMin", std::to_string(min)},
        {"locationsAmountRandomMax", std::to_string(max)},
        {"locationsPools", "[" + pools + "]"},
        {"bonusLocations", Pool(0, 2, "B")},
    };
    std::string json = R"({"type": "LocationsConfig")";
    for (const auto& [key, value] : fields)
      if (extra.find("\"" + key + "\"") == std::string::npos) json += ", \"" + key + "\": " + value;
    json += extra + "}";
    std::string path = "levels/config" + std::to_string(serial_++);
    content.Write("assets/" + path + ".json", json);
    engine::ContentErrors errors;
    auto config = std::dynamic_pointer_cast<LocationsConfig>(
        engine::Resources::LoadAsset(path, errors, problems));
    EXPECT_TRUE(config) << errors.ToString();
    return config;
  }

  static Pairs Compose(LocationsConfig& c, int level, std::vector<int32_t> stored,
                       bool bonus = false) {
    Pairs out;
    for (const auto& pair : c.LocationsForLevel(
             level, [stored](int32_t) { return stored; }, bonus))
      out.push_back(pair);
    return out;
  }

  engine::ContentErrors problems;
  int serial_ = 0;
};

TEST_F(LocationsConfigTest, RegularLevelsHaveEveryCountFromMinToMaxAndNoRepeats) {
  auto config = Config(2, 4, Pool(1, 6));
  std::set<size_t> counts;
  for (int level = 1; level <= 200; ++level) {
    Pairs pairs = Compose(*config, level, {});
    counts.insert(pairs.size());
    std::set<int32_t> distinct;
    for (const auto& [index, name] : pairs) {
      distinct.insert(index);
      EXPECT_EQ(name, "L" + std::to_string(index));
    }
    EXPECT_EQ(distinct.size(), pairs.size()) << "level " << level;
  }
  EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4}));
}

TEST_F(LocationsConfigTest, TheSameInputsGiveTheSamePairsAndTheListIsAskedForOnceLazily) {
  auto config = Config(2, 4, Pool(1, 6));
  int asked = 0;
  std::vector<int32_t> askedFor;
  auto seq = config->LocationsForLevel(
      17,
      [&](int32_t fromLevel) {
        ++asked;
        askedFor.push_back(fromLevel);
        return std::vector<int32_t>{5, 1, 3};
      },
      false);
  EXPECT_EQ(asked, 0) << "nothing happens before the first element is asked for";
  Pairs first;
  for (const auto& pair : seq) first.push_back(pair);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(askedFor, std::vector<int32_t>{1});
  EXPECT_EQ(first, Compose(*config, 17, {5, 1, 3}));
  EXPECT_EQ(Compose(*config, 17, {}), Compose(*config, 17, {}));
}

TEST_F(LocationsConfigTest, DrawsFollowTheGeneratorSeededWithTheLevel) {
  auto config = Config(2, 4, Pool(1, 5));
  for (int level : {1, 2, 33}) {
    SCOPED_TRACE(level);
    engine::SubtractiveRandom random(level);
    random.Next(2, 5);  // the count
    int32_t first = random.Next(0, 5);
    EXPECT_EQ(Compose(*config, level, {}).front().first, first)
        << "an empty list is the whole pool";

    engine::SubtractiveRandom bonusRandom(level);
    Pairs bonus = Compose(*config, level, {}, true);
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus[0].first, bonusRandom.Next(0, 2)) << "no draw for the count";
    EXPECT_EQ(bonus[0].second, "B" + std::to_string(bonus[0].first));
  }
}

TEST_F(LocationsConfigTest, TheStoredListIsUsedUpBeforeTheRestOfThePool) {
  auto config = Config(4, 4, Pool(1, 5));
  for (int level = 1; level <= 30; ++level) {
    Pairs pairs = Compose(*config, level, {0, 2, 4});
    ASSERT_EQ(pairs.size(), 4u);
    std::set<int32_t> firstThree{pairs[0].first, pairs[1].first, pairs[2].first};
    EXPECT_EQ(firstThree, (std::set<int32_t>{0, 2, 4})) << "level " << level;
    EXPECT_TRUE(pairs[3].first == 1 || pairs[3].first == 3) << "level " << level;
  }
}

TEST_F(LocationsConfigTest, StoredIndexesBeyondThePoolAreIgnored) {
  // 5 is where a pool shortened by one used to end.
  auto config = Config(2, 2, Pool(1, 5));
  for (int level = 1; level <= 30; ++level) {
    EXPECT_EQ(Compose(*config, level, {7}), Compose(*config, level, {})) << "level " << level;
    EXPECT_EQ(Compose(*config, level, {5}), Compose(*config, level, {})) << "level " << level;
    Pairs pairs = Compose(*config, level, {7, 5, 1, -3});
    EXPECT_EQ(pairs[0].first, 1) << "the only index left to draw first";
    EXPECT_NE(pairs[1].first, 1);
  }
}

TEST_F(LocationsConfigTest, PoolsByLevelAndTheBonusCadence) {
  auto config = Config(1, 2, Pool(1, 2) + "," + Pool(10, 2) + "," + Pool(30, 2));
  const auto& pools = config->LocationsPools();
  EXPECT_EQ(config->GetPool(1), &pools[0]);
  EXPECT_EQ(config->GetPool(9), &pools[0]);
  EXPECT_EQ(config->GetPool(10), &pools[1]);
  EXPECT_EQ(config->GetPool(200), &pools[2]);
  EXPECT_EQ(config->GetPool(0), nullptr);
  EXPECT_EQ(config->GetPool(10, true)->Location().front(), "B0");
  EXPECT_EQ(config->LocationsDistance(), 40.0f);
  EXPECT_EQ(config->LocationPath(), "locations");

  struct Cadence {
    int every;
    std::vector<int> bonusAfter;
  };
  const Cadence cadences[] = {{5, {5, 10, 15}}, {1, {1, 2, 3, 4, 5, 6, 10, 15}}, {0, {}}, {-5, {}}};
  for (const Cadence& c : cadences) {
    auto cfg = Config(1, 1, Pool(1, 2), R"(, "bonusLevelEvery": )" + std::to_string(c.every));
    std::vector<int> bonusAfter;
    for (int level : {1, 2, 3, 4, 5, 6, 10, 15})
      if (cfg->BonusAfterLevel(level)) bonusAfter.push_back(level);
    EXPECT_EQ(bonusAfter, c.bonusAfter) << "every " << c.every;
  }
}

TEST_F(LocationsConfigTest, ConfigurationsOutsideTheAssumedRangesEndWithoutCrashOrLoop) {
  struct Case {
    const char* what;
    int min, max;
    std::string pools;
    int level;
    size_t expected;
  };
  const Case cases[] = {
      {"count above the pool", 4, 4, Pool(1, 2), 3, 2},
      {"empty pool", 1, 1, Pool(1, 0), 3, 0},
      {"no pool at or below the level", 1, 1, Pool(5, 3), 2, 0},
      {"no pools at all", 1, 1, "", 2, 0},
      {"min above max", 3, 1, Pool(1, 5), 2, 3},
      {"negative count", -2, -1, Pool(1, 5), 2, 0},
  };
  engine::Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto config = Config(c.min, c.max, c.pools);
    EXPECT_EQ(Compose(*config, c.level, {}).size(), c.expected);
  }
  engine::Log::SetStderrEnabled(true);
}

TEST_F(LocationsConfigTest, TheValidatorsCheckNamesEveryRangeTheCompositionAssumes) {
  struct Case {
    const char* what;
    int min, max;
    std::string pools;
    std::string extra;
    std::string problem;
  };
  const Case cases[] = {
      {"no pools", 1, 2, "", "", "locationsPools: no pools"},
      {"first pool after level 1", 1, 2, Pool(2, 3), "", "locationsPools[0].fromLevel"},
      {"pools out of order", 1, 2, Pool(1, 3) + "," + Pool(1, 3), "",
       "locationsPools[1].fromLevel: pools go in ascending order"},
      {"empty pool", 1, 2, Pool(1, 3) + "," + Pool(5, 0), "",
       "locationsPools[1]._location: an empty pool"},
      {"count above the smallest pool", 1, 4, Pool(1, 5) + "," + Pool(9, 3), "",
       "locationsAmountRandomMax: more locations than the smallest pool has (3)"},
      {"min above max", 3, 2, Pool(1, 5), "", "locationsAmountRandomMax: below"},
      {"no location at all", 0, 2, Pool(1, 5), "", "locationsAmountRandomMin"},
      {"bonus cadence of 0", 1, 2, Pool(1, 5), R"(, "bonusLevelEvery": 0)", "bonusLevelEvery"},
      {"bonus sharing a list", 1, 2, Pool(0, 5), "", "bonusLocations.fromLevel"},
      {"empty bonus pool", 1, 2, Pool(1, 5), R"(, "bonusLocations": {"fromLevel": -1})",
       "bonusLocations._location: an empty bonus pool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    problems.Clear();
    engine::Log::SetStderrEnabled(false);
    Config(c.min, c.max, c.pools, c.extra);
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(problems.Contains(c.problem)) << problems.ToString();
  }
}

}  // namespace
