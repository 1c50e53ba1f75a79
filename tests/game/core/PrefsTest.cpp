#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/PrefsDouble.h"
#include "game/core/PrefsIntArray.h"
#include "game/core/PrefsStoreItem.h"
#include "game/core/PrefsString.h"
#include "game/core/PrefsValue.h"
#include "game/skins/HoleSettings.h"
#include "tests/support/StoreTest.h"

namespace {

class PrefsTest : public StoreTest {};

TEST_F(PrefsTest, IntegerConstructionWritesOnlyWhatDiffersFromZero) {
  struct Case {
    const char* name;
    std::optional<int32_t> stored;
    std::optional<int32_t> valueIfNone;  // none: the one-argument constructor
    int32_t expected;
    bool presentAfter;
  };
  const Case cases[] = {
      {"missing, one argument", std::nullopt, std::nullopt, 0, false},
      {"missing, default 0", std::nullopt, 0, 0, false},
      {"missing, default 1", std::nullopt, 1, 1, true},
      {"stored 5, default 1", 5, 1, 5, true},
      {"stored 0, default 1", 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::InMemory());
    if (c.stored) Store().SetInt("k", *c.stored);
    Store().Save();
    auto value = c.valueIfNone ? PrefsValue("k", *c.valueIfNone) : PrefsValue("k");
    EXPECT_EQ(value.Value(), c.expected);
    EXPECT_EQ(Store().HasKey("k"), c.presentAfter);
    EXPECT_EQ(Store().GetInt("k", -1), c.presentAfter ? c.expected : -1);
    EXPECT_FALSE(Store().hasUnsavedChanges()) << "whatever is written is saved";
  }
}

TEST_F(PrefsTest, IntegerWritesOnlyChangesAndAnnouncesThem) {
  PrefsValue stars("Stars");
  std::vector<int32_t> heard;
  stars.Changed.Join(this, [&](int32_t v) { heard.push_back(v); });

  stars.SetValue(5);
  stars.Add(3);
  Store().DeleteKey("Stars");  // so a write would show
  stars.SetValue(8);
  stars.Add(0);
  EXPECT_FALSE(Store().HasKey("Stars")) << "the same value writes nothing";
  EXPECT_EQ(heard, (std::vector<int32_t>{5, 8}));

  stars.SetValue(INT_MAX);
  stars.Add(1);
  EXPECT_EQ(stars.Value(), INT_MIN) << "32-bit addition wraps";
  EXPECT_EQ(Store().GetInt("Stars"), INT_MIN);
  EXPECT_FALSE(Store().hasUnsavedChanges());
}

TEST_F(PrefsTest, TextTellsNoneFromEmpty) {
  PrefsString hole("SelectedHole");
  EXPECT_TRUE(Store().HasKey("SelectedHole")) << "a missing key is written as the empty text";
  EXPECT_EQ(hole.Value(), std::optional<std::string>(""));

  std::vector<std::optional<std::string>> heard;
  hole.Changed.Join(this, [&](const std::optional<std::string>& v) { heard.push_back(v); });
  hole.SetValue(std::string(""));
  hole.SetValue(std::nullopt);
  hole.SetValue(std::nullopt);
  hole.SetValue(std::string(""));
  hole.SetValue(std::string("red"));
  EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{std::nullopt, "", "red"}));
  EXPECT_EQ(Store().GetString("SelectedHole"), "red");
}

TEST_F(PrefsTest, NumberReadsItsStoredTextUnderEitherDecimalSeparator) {
  struct Case {
    const char* text;
    bool commaLocale;
    double expected;
  };
  const Case cases[] = {
      {"1234", false, 1234},      {"12.5", false, 12.5},  {"12,5", true, 12.5},
      {"12,5", false, 12.5},      {"12.5", true, 12.5},   {"1,234.5", false, 1234.5},
      {" -3.5E+2 ", false, -350}, {"1E+15", false, 1e15}, {"1.234.567,5", true, 1234567.5},
      {"abc", false, 0},          {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::InMemory());
    engine::Culture::SetCurrent(c.commaLocale ? Comma() : engine::Culture::Invariant());
    Store().SetString("TotalBlocks", c.text);
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    PrefsDouble total("TotalBlocks");
    engine::Log::SetStderrEnabled(true);
    EXPECT_DOUBLE_EQ(total.Value(), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(Store().GetString("TotalBlocks"), c.text) << "an unreadable text is left alone";
    }
  }
}

TEST_F(PrefsTest, NumberIsStoredInTheLocaleGeneralFormatOnEveryWrite) {
  struct Case {
    double value;
    bool commaLocale;
    const char* stored;
  };
  const Case cases[] = {{1234, false, "1234"},     {12.5, false, "12.5"},  {12.5, true, "12,5"},
                        {0.1 + 0.2, false, "0.3"}, {1e15, false, "1E+15"}, {-0.5, true, "-0,5"}};
  for (const Case& c : cases) {
    engine::Culture::SetCurrent(c.commaLocale ? Comma() : engine::Culture::Invariant());
    PrefsDouble total("TotalBlocks");
    total.SetValue(c.value);
    EXPECT_EQ(Store().GetString("TotalBlocks"), c.stored);
  }

  engine::Culture::SetCurrent(engine::Culture::Invariant());
  PrefsDouble total("Total");
  EXPECT_FALSE(Store().HasKey("Total")) << "a missing key assigns nothing";
  int raised = 0;
  total.Changed.Join(this, [&](double) { ++raised; });
  total.SetValue(0);
  Store().DeleteKey("Total");
  total.SetValue(0);
  EXPECT_EQ(raised, 2) << "the same number is written and announced again";
  EXPECT_EQ(Store().GetString("Total"), "0");

  Store().SetString("Broken", "x");
  EXPECT_EQ(PrefsDouble("Broken", 7).Value(), 0) << "a present but unreadable text is 0";
  EXPECT_EQ(PrefsDouble("Absent", 7).Value(), 7);
  EXPECT_EQ(Store().GetString("Absent"), "7");
}

TEST_F(PrefsTest, IntegerArrayReadsItsStoredJsonOrCountsAsEmpty) {
  struct Case {
    std::optional<std::string> stored;
    std::vector<int32_t> expected;
    bool warns;
  };
  const Case cases[] = {
      {std::nullopt, {}, false},        {R"({"array":[4,0,7]})", {4, 0, 7}, false},
      {R"({"array":[]})", {}, false},   {R"({})", {}, false},
      {R"({"array":null})", {}, false}, {R"({"array":[4],"other":1})", {4}, false},
      {R"(not json)", {}, true},        {R"({"array":[1,"x"]})", {}, true},
      {R"({"array":[1.5]})", {}, true}, {R"({"array":[3000000000]})", {}, true},
      {R"([4,0,7])", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(missing)"));
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::InMemory());
    if (c.stored) Store().SetString("AvailableLocation1", *c.stored);
    Store().Save();
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    PrefsIntArray array("AvailableLocation1");
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(array.Value(), c.expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warns ? 1 : 0);
    EXPECT_EQ(Store().HasKey("AvailableLocation1"), c.stored.has_value()) << "nothing is written";
    EXPECT_FALSE(Store().hasUnsavedChanges());
  }
}

TEST_F(PrefsTest, IntegerArrayAlwaysWritesItsCompactForm) {
  PrefsIntArray array("AvailableLocation1");
  std::vector<std::vector<int32_t>> heard;
  array.Changed.Join(this, [&](const std::vector<int32_t>& v) { heard.push_back(v); });

  array.SetValue({4, 0, 7});
  EXPECT_EQ(Store().GetString("AvailableLocation1"), R"({"array":[4,0,7]})");
  Store().DeleteKey("AvailableLocation1");
  array.SetValue({4, 0, 7});
  EXPECT_EQ(Store().GetString("AvailableLocation1"), R"({"array":[4,0,7]})");
  array.SetValue(std::nullopt);
  EXPECT_EQ(Store().GetString("AvailableLocation1"), R"({"array":[]})");
  array.SetValue({-1});
  EXPECT_EQ(Store().GetString("AvailableLocation1"), R"({"array":[-1]})");
  EXPECT_EQ(heard, (std::vector<std::vector<int32_t>>{{4, 0, 7}, {4, 0, 7}, {}, {-1}}));
  EXPECT_FALSE(Store().hasUnsavedChanges());
}

// A first listener that writes the value on hearing it must not change what the second listener
// of the same raise hears.
TEST_F(PrefsTest, AListenerWritingDuringARaiseLeavesLaterListenersTheRaisedValue) {
  PrefsString hole("SelectedHole");
  std::vector<std::optional<std::string>> heard;
  hole.Changed.Join(&heard, [&](const std::optional<std::string>& v) {
    if (v == "blue") hole.SetValue("red");
  });
  hole.Changed.Join(this, [&](const std::optional<std::string>& v) { heard.push_back(v); });
  hole.SetValue("blue");
  EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{"red", "blue"}));
  EXPECT_EQ(hole.Value(), "red");

  PrefsIntArray list("AvailableLocation1");
  std::vector<std::vector<int32_t>> lists;
  list.Changed.Join(&lists, [&](const std::vector<int32_t>& v) {
    if (v.size() == 2) list.SetValue({9});
  });
  list.Changed.Join(this, [&](const std::vector<int32_t>& v) { lists.push_back(v); });
  list.SetValue({1, 2});
  EXPECT_EQ(lists, (std::vector<std::vector<int32_t>>{{9}, {1, 2}}));
}

class StoreItemTest : public StoreTest {
 protected:
  // The skins here have no pictures; the warnings about that are beside the point.
  void SetUp() override {
    StoreTest::SetUp();
    engine::Log::SetStderrEnabled(false);
  }
  void TearDown() override {
    engine::Log::SetStderrEnabled(true);
    StoreTest::TearDown();
  }
  std::shared_ptr<Quillmoor::HoleSettings> Skin(const std::string& id, bool locked, int videos) {
    std::string path = "skins/" + id + std::to_string(serial_++);
    content.Write("assets/" + path + ".json",
                  R"({"type": "HoleSettings", "_id": ")" + id + R"(", "_isLocked": )" +
                      (locked ? "true" : "false") + R"(, "_videoAdsCount": )" +
                      std::to_string(videos) + "}");
    engine::ContentErrors errors, problems;
    return std::dynamic_pointer_cast<Quillmoor::HoleSettings>(
        engine::Resources::LoadAsset(path, errors, problems));
  }
  int serial_ = 0;
};

TEST_F(StoreItemTest, FirstUseSeedsTheSkinsEntriesFromItsSettings) {
  struct Case {
    const char* kind;
    bool isLocked;
    int videos;
    int storedLocked;
  };
  const Case cases[] = {
      {"free", false, 0, 0},
      {"star", true, 0, 1},
      {"video, authored unlocked", false, 3, 1},
      {"video, authored locked", true, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::InMemory());
    auto skin = Skin("red", c.isLocked, c.videos);
    ASSERT_TRUE(skin);
    PrefsStoreItem item = PlayerInfoPrefs::StoreItem(*skin);
    EXPECT_EQ(Store().GetInt("red", -1), 1);
    EXPECT_EQ(Store().GetInt("redLocked", -1), c.storedLocked);
    EXPECT_EQ(Store().GetInt("redVideoAdsCount", -1), 0);
    EXPECT_EQ(item.IsLocked(), c.storedLocked == 1);
    EXPECT_FALSE(Store().hasUnsavedChanges());
  }
}

TEST_F(StoreItemTest, ExistingEntriesWinOverChangedSettingsAndSettersDoNotSave) {
  PrefsStoreItem("blue", true, 0).SetIsLocked(false);
  PrefsStoreItem item("blue", true, 5);
  EXPECT_FALSE(item.IsLocked()) << "the stored state, not the new settings";
  item.SetVideoCount(2);
  EXPECT_EQ(item.GetVideoCount(), 2);
  EXPECT_TRUE(Store().hasUnsavedChanges()) << "setters leave the save to the next write";
  PrefsValue("Stars").SetValue(1);
  EXPECT_FALSE(Store().hasUnsavedChanges());

  Store().DeleteKey("blueLocked");
  EXPECT_FALSE(item.IsLocked()) << "a missing lock reads as unlocked";
}

}  // namespace
