#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/levels/LocationPool.h"
#include "tests/support/StoreTest.h"
#include "tests/support/TempDir.h"

namespace {

class PlayerInfoPrefsTest : public StoreTest {
 protected:
  const LocationPool pool5{1, {"L0", "L1", "L2", "L3", "L4"}};

  static double Read(const std::string& key) {
    if (key == "TotalBlocks") return PlayerInfoPrefs::TotalBlocks().Value();
    if (key == "Stars") return PlayerInfoPrefs::Stars().Value();
    if (key == "Keys") return PlayerInfoPrefs::Keys().Value();
    if (key == "VibrationSetting") return PlayerInfoPrefs::VibrationSetting().Value();
    return PlayerInfoPrefs::LevelComplete().Value();
  }
};

TEST_F(PlayerInfoPrefsTest, AFreshInstallStoresOnlyVibrationAndTheEmptySelectedHole) {
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 0);
  EXPECT_EQ(PlayerInfoPrefs::VibrationSetting().Value(), 1);
  EXPECT_EQ(PlayerInfoPrefs::SelectedHole().Value(), std::optional<std::string>(""));
  EXPECT_EQ(PlayerInfoPrefs::TotalBlocks().Value(), 0.0);
  EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"SelectedHole", "VibrationSetting"}));
  EXPECT_EQ(Store().GetInt("VibrationSetting"), 1);
  EXPECT_TRUE(PlayerInfoPrefs::AvailableLocations(20).empty());
  EXPECT_FALSE(Store().HasKey("AvailableLocation20")) << "asking creates no stored key";
}

TEST_F(PlayerInfoPrefsTest, StoredValuesAreReadBackWithTheirDefaultsOnlyForMissingKeys) {
  Store().SetInt("VibrationSetting", 0);
  Store().SetInt("Stars", 40);
  Store().SetString("TotalBlocks", "1234");
  EXPECT_EQ(PlayerInfoPrefs::VibrationSetting().Value(), 0);
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 40);
  EXPECT_EQ(PlayerInfoPrefs::TotalBlocks().Value(), 1234.0);
}

// Out of range, or a text under an integer key (which no write of ours leaves).
TEST_F(PlayerInfoPrefsTest, UnsoundStoredValuesReadAsTheNearestSoundValueWithOneWarning) {
  struct Case {
    const char* key;
    engine::StoreValue stored;
    double expected;
  };
  const double maxBlocks = 9007199254740992.0;
  const Case cases[] = {
      {"LevelComplete", -1, 0},
      {"LevelComplete", INT_MIN, 0},
      {"LevelComplete", INT_MAX, PlayerInfoPrefs::kMaxLevelComplete},
      {"Stars", -5, 0},
      {"Keys", INT_MIN, 0},
      {"LevelComplete", std::string("abc"), 0},
      {"Stars", std::string("12,5"), 0},
      {"Stars", std::string(""), 0},
      {"Keys", std::string("7"), 7},
      {"Keys", std::string("-7"), 0},
      {"LevelComplete", std::string("99999999999"), 0},
      {"VibrationSetting", std::string("on"), 1},
      {"VibrationSetting", std::string("0"), 0},
      {"TotalBlocks", std::string("-12"), 0},
      {"TotalBlocks", std::string("NaN"), 0},
      {"TotalBlocks", std::string("Infinity"), maxBlocks},
      {"TotalBlocks", std::string("1e300"), maxBlocks},
  };
  for (const Case& c : cases) {
    std::string stored = std::holds_alternative<int32_t>(c.stored)
                             ? std::to_string(std::get<int32_t>(c.stored))
                             : std::get<std::string>(c.stored);
    SCOPED_TRACE(std::string(c.key) + " = " + stored);
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::InMemory());
    PlayerInfoPrefs::Reset();
    if (const auto* i = std::get_if<int32_t>(&c.stored)) {
      Store().SetInt(c.key, *i);
    } else {
      Store().SetString(c.key, std::get<std::string>(c.stored));
    }
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    double value = Read(c.key);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(c.key)) << "the warning names the value";
    if (std::string(c.key) != "TotalBlocks" && std::holds_alternative<std::string>(c.stored)) {
      EXPECT_FALSE(Store().HoldsText(c.key)) << "the integer is stored in place of the text";
      EXPECT_EQ(Store().GetInt(c.key, -99), c.expected);
    }
    EXPECT_GE(PlayerInfoPrefs::NextLevel(), 1) << "there is always a level to play";
  }
}

TEST_F(PlayerInfoPrefsTest, CountsAtTheirBoundsStayThere) {
  Store().SetInt("LevelComplete", PlayerInfoPrefs::kMaxLevelComplete);
  Store().SetInt("Stars", INT_MAX);
  PrefsValue& level = PlayerInfoPrefs::LevelComplete();
  EXPECT_EQ(PlayerInfoPrefs::NextLevel(), INT_MAX);
  level.Add(1);
  EXPECT_EQ(level.Value(), PlayerInfoPrefs::kMaxLevelComplete) << "no overflow past the last level";
  EXPECT_EQ(PlayerInfoPrefs::NextLevel(), INT_MAX);
  PlayerInfoPrefs::Stars().Add(1000);
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), INT_MAX) << "a reward saturates, never wraps";
  PlayerInfoPrefs::Stars().Add(INT_MIN);
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 0);
  level.SetValue(-3);
  EXPECT_EQ(level.Value(), 0);
  EXPECT_EQ(Store().GetInt("LevelComplete"), 0);
}

TEST_F(PlayerInfoPrefsTest, LaunchesAreLimitedOnlyInMode2) {
  const std::pair<int32_t, bool> cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
  for (auto [mode, limited] : cases) {
    PlayerInfoPrefs::LimitedLaunchesMode().SetValue(mode);
    EXPECT_EQ(PlayerInfoPrefs::LimitedLaunches(), limited) << mode;
  }
  // A forced mode wins over the stored one, either way, and leaves the store alone.
  PlayerInfoPrefs::ForceLimitedLaunches(false);
  PlayerInfoPrefs::LimitedLaunchesMode().SetValue(2);
  EXPECT_FALSE(PlayerInfoPrefs::LimitedLaunches());
  PlayerInfoPrefs::ForceLimitedLaunches(true);
  PlayerInfoPrefs::LimitedLaunchesMode().SetValue(1);
  EXPECT_TRUE(PlayerInfoPrefs::LimitedLaunches());
  EXPECT_EQ(Store().GetInt("LimitedLaunches"), 1);
  PlayerInfoPrefs::ForceLimitedLaunches(std::nullopt);
  EXPECT_FALSE(PlayerInfoPrefs::LimitedLaunches());
}

TEST_F(PlayerInfoPrefsTest, WorkedExampleOfAFiveLocationPoolAcrossRestarts) {
  TempDir dataDir;
  const std::string file = dataDir / "prefs.sqlite3";
  struct Step {
    const char* what;
    std::vector<int32_t> used;
    const char* stored;
  };
  const Step steps[] = {
      {"1. draws 3, 1 from the whole pool", {3, 1}, R"({"array":[0,2,4]})"},
      {"2. draws the rest", {2, 0, 4}, R"({"array":[]})"},
      {"3. an empty list starts from the whole pool", {1, 3}, R"({"array":[0,2,4]})"},
      {"4. four locations, the last after a refill", {2, 4, 0, 1}, R"({"array":[0,2,3,4]})"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Each level is played in a new run, reading what the last run saved.
    PlayerInfoPrefs::Reset();
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(file));
    PlayerInfoPrefs::SetLocationsUsed(step.used, pool5);
    EXPECT_EQ(Store().GetString("AvailableLocation1"), step.stored);
    EXPECT_FALSE(Store().hasUnsavedChanges());
    engine::KeyValueStore::SetCurrent(nullptr);
  }
}

TEST_F(PlayerInfoPrefsTest, UsedLocationsBookkeepingEdges) {
  struct Case {
    const char* what;
    const char* stored;  // null: never stored
    std::vector<int32_t> used;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"no used indexes keep the list", R"({"array":[0,2,4]})", {}, {0, 2, 4}},
      {"no used indexes on an empty list give the whole pool", nullptr, {}, {0, 1, 2, 3, 4}},
      {"an index outside the pool is a duplicate", R"({"array":[0,2,4]})", {2, 9}, {0, 1, 2, 3, 4}},
      {"stored indexes beyond a shortened pool stay", R"({"array":[0,7]})", {0}, {7}},
      {"a used index twice counts once, then as a duplicate",
       R"({"array":[1,3]})",
       {1, 1},
       {0, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerInfoPrefs::Reset();
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::InMemory());
    if (c.stored) Store().SetString("AvailableLocation1", c.stored);
    PlayerInfoPrefs::SetLocationsUsed(c.used, pool5);
    EXPECT_EQ(PlayerInfoPrefs::AvailableLocations(1), c.expected);
  }
}

TEST_F(PlayerInfoPrefsTest, PoolsWithTheSameFromLevelShareOneListAndReadsSeeTheWrite) {
  const std::vector<int32_t>& list = PlayerInfoPrefs::AvailableLocations(1);
  const LocationPool bonus{1, {"B0", "B1", "B2"}};
  PlayerInfoPrefs::SetLocationsUsed({0}, bonus);
  EXPECT_EQ(list, (std::vector<int32_t>{1, 2})) << "the array in memory itself";
  PlayerInfoPrefs::SetLocationsUsed({2}, pool5);
  EXPECT_EQ(PlayerInfoPrefs::AvailableLocations(1), (std::vector<int32_t>{1}));
}

// A list that holds a location twice would hand it out level after level, never used up.
TEST_F(PlayerInfoPrefsTest, AStoredListOfRepeatedLocationsReadsEachOnceWithOneWarning) {
  struct Case {
    const char* stored;
    std::vector<int32_t> reads;
    int warnings;
    std::vector<int32_t> afterUsing0;
  };
  const Case cases[] = {
      {R"({"array":[0,0,0,0,0]})", {0}, 1, {}},  // used up: the whole pool comes next
      {R"({"array":[2,0,2,1,0]})", {2, 0, 1}, 1, {2, 1}},
      {R"({"array":[3,1]})", {3, 1}, 0, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerInfoPrefs::Reset();
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::InMemory());
    Store().SetString("AvailableLocation1", c.stored);
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    EXPECT_EQ(PlayerInfoPrefs::AvailableLocations(1), c.reads);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    if (c.warnings) {
      EXPECT_EQ(Store().GetString("AvailableLocation1"), PrefsIntArray::ToJson(c.reads));
    }
    PlayerInfoPrefs::SetLocationsUsed({0}, pool5);
    EXPECT_EQ(PlayerInfoPrefs::AvailableLocations(1), c.afterUsing0);
  }
}

// The store drops a value of a kind it does not keep (a REAL), with a warning. A skin whose
// marker is lost so keeps the entries that say it is owned.
TEST_F(PlayerInfoPrefsTest, AnUnreadableSkinMarkerLeavesAnOwnedSkinOwned) {
  TempDir dataDir;
  const std::string file = dataDir / "prefs.sqlite3";
  engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(file));
  PrefsStoreItem("ember", true, 0).SetIsLocked(false);
  PlayerInfoPrefs::SelectedHole().SetValue("ember");
  engine::KeyValueStore::SetCurrent(nullptr);
  PlayerInfoPrefs::Reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(
      sqlite3_exec(db, "UPDATE kv SET value = 3.5 WHERE key = 'ember'", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);

  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(file));
  PrefsStoreItem ember("ember", true, 0);
  engine::Log::SetStderrEnabled(true);
  EXPECT_FALSE(ember.IsLocked());
  EXPECT_EQ(PlayerInfoPrefs::SelectedHole().Value(), std::optional<std::string>("ember"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("ember"));
  EXPECT_EQ(Store().GetInt("ember"), 1) << "the marker is written again";
  EXPECT_FALSE(Store().hasUnsavedChanges());
  engine::KeyValueStore::SetCurrent(nullptr);
}

}  // namespace
