#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/skins/HoleSettings.h"
#include "game/ui/chest/AddKeysButton.h"
#include "game/ui/chest/ChestController.h"
#include "game/ui/chest/ChestHole.h"
#include "game/ui/chest/ChestPremiumItem.h"
#include "game/ui/chest/ChestRewardedVideoButton.h"
#include "game/ui/chest/ChestStars.h"
#include "game/ui/chest/Key.h"
#include "game/ui/chest/NextButton.h"
#include "game/ui/chest/NoThanksButton.h"
#include "game/ui/chest/WeightedDraw.h"
#include "game/ui/chest/WinScreenOpenChestRoom.h"
#include "game/ui/chest/WinScreenSpendKeys.h"
#include "support/RewardedVideos.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Chest;

namespace {

// A room built as content would build it, with prize templates written to a fresh folder.
class ChestRoomTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(content.path());
    std::filesystem::create_directories(content / "textures");
    for (const char* picture : {"a", "b", "c"})
      std::filesystem::copy_file(QUILLMOOR_SOURCE_DIR "/content/textures/ui/star.png",
                                 content / (std::string("textures/") + picture + ".png"));
    Stars("stars10", 10, "a");
    Stars("stars50", 50, "a");
    Stars("starsA", 100, "a");
    Stars("starsB", 100, "b");
    content.Write("assets/skins/gold.json",
                  R"({"type": "HoleSettings", "_id": "gold", "_sprite": {"asset": "c"},
                      "_texture2D": {"asset": "c"}, "_price": 400, "_isLocked": true})");
    content.Write("templates/prizes/gold.json", R"({"name": "Gold", "components": [
        {"type": "ChestHole", "_holeSettings": {"asset": "skins/gold"},
         "_rootObject": {"ref": "Root"}}], "children": [{"name": "Root"}]})");
    content.Write("templates/prizes/gem.json", R"({"name": "Gem", "components": [
        {"type": "ChestPremiumItem", "_cost": 900, "_lockedView": {"ref": "Locked"},
         "_unlockedView": {"ref": "Open"}, "_sprite": {"asset": "b"}}],
        "children": [{"name": "Locked"}, {"name": "Open", "active": false}]})");
    engine::Random::InitState(11);
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::Resources::Clear();
  }

  void Stars(const std::string& name, int cost, const std::string& picture) {
    content.Write(
        "templates/prizes/" + name + ".json", R"({"name": ")" + name + R"(", "components": [
        {"type": "ChestStars", "_cost": )" + std::to_string(cost) +
                                                  R"(, "_sprite": {"asset": ")" + picture + R"("},
         "_rootObject": {"ref": "Root"}, "_text": {"ref": "Root/Label"}}],
        "children": [{"name": "Root", "children": [
          {"name": "Label", "components": [{"type": "Text"}]}]}]})");
  }
  static ChestData Prize(const std::string& name, int weight) {
    ChestData d;
    d._chestItem = engine::Resources::LoadTemplate("prizes/" + name);
    d._weight = weight;
    return d;
  }

  // An inactive room of `chests` chests drawn from `standard`, with six key icons.
  ChestController* Room(int chests, std::vector<int32_t> steps, std::vector<ChestData> standard,
                        std::vector<ChestData> premium = {}, int premiumAmount = 0) {
    root = engine::GameObject::CreateInactive("ChestRoom");
    auto* room = root->AddComponent<ChestController>();
    room->_totalChestAmount = chests;
    room->_premiumChestAmount = premiumAmount;
    room->_keysSteps = std::move(steps);
    room->_chestsStandard = std::move(standard);
    room->_chestsPremium = std::move(premium);
    room->_content = engine::GameObject::Create("Content", root->transform());
    auto* best = engine::GameObject::Create("Best", root->transform());
    best->SetActive(false);
    room->_bestAwardContent = best->AddComponent<engine::Image>();
    for (int i = 0; i < 6; ++i) {
      auto* key = engine::GameObject::Create("Key" + std::to_string(i), root->transform());
      Key* k = key->AddComponent<Key>();
      k->_keyEnabled =
          engine::GameObject::Create("On", key->transform())->AddComponent<engine::Image>();
      k->_keyDisabled =
          engine::GameObject::Create("Off", key->transform())->AddComponent<engine::Image>();
      room->_keys.push_back(k);
    }
    auto* add = engine::GameObject::Create("AddKeys", root->transform());
    addKeys = add->AddComponent<AddKeysButton>();
    addKeys->_text =
        engine::GameObject::Create("Label", add->transform())->AddComponent<engine::Text>();
    addKeys->_controller = room;
    room->_addKeysButton = addKeys;
    noThanks =
        engine::GameObject::Create("NoThanks", root->transform())->AddComponent<NoThanksButton>();
    noThanks->_controller = room;
    room->_noThankYouButton = noThanks;
    next = engine::GameObject::Create("Next", root->transform())->AddComponent<NextButton>();
    next->_controller = room;
    room->_nextButton = next;
    return room;
  }

  int ActiveKeys(ChestController* room) const {
    int n = 0;
    for (const auto& k : room->_keys) n += k->IsActive() ? 1 : 0;
    return n;
  }
  int ShownKeys(ChestController* room) const {
    int n = 0;
    for (const auto& k : room->_keys) n += k->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  static void Tap(IChestItem* chest) {
    if (auto* s = dynamic_cast<ChestStars*>(chest)) s->Clicked();
    if (auto* h = dynamic_cast<ChestHole*>(chest)) h->Clicked();
    if (auto* i = dynamic_cast<ChestItem*>(chest)) i->Clicked();
  }
  // The first closed chest of the room.
  static IChestItem* Closed(ChestController* room) {
    for (IChestItem* c : room->ChestItems())
      if (c->IsLocked()) return c;
    return nullptr;
  }
  bool Shown(engine::Component* c) const { return c->gameObject()->activeSelf(); }
  // The reward of a video asked for by the add-keys button.
  void EarnVideo() {
    for (auto& action : *addKeys->_actionsList) action();
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }

  TempDir content;
  engine::GameObject* root = nullptr;
  AddKeysButton* addKeys = nullptr;
  NoThanksButton* noThanks = nullptr;
  NextButton* next = nullptr;
};

TEST_F(ChestRoomTest, BatchesFollowTheStepsAndTheLastStepServesEveryLaterBatch) {
  ChestController* room = Room(9, {3, 2}, {Prize("stars10", 1)});
  root->SetActive(true);
  EXPECT_EQ(room->ChestItems().size(), 9u);
  EXPECT_EQ(ActiveKeys(room), 3);
  EXPECT_EQ(ShownKeys(room), 3);
  int taps = 0;
  for (int batch : {3, 2, 2}) {
    SCOPED_TRACE("batch of " + std::to_string(batch));
    EXPECT_EQ(ActiveKeys(room), batch);
    for (int i = 0; i < batch; ++i) {
      EXPECT_FALSE(Shown(addKeys));
      Tap(Closed(room));
      ++taps;
    }
    EXPECT_EQ(ShownKeys(room), batch) << "spent keys stay, dimmed";
    EXPECT_TRUE(Shown(addKeys));
    EXPECT_EQ(addKeys->_text->text, "Get +2");
    EXPECT_FALSE(Shown(noThanks));
    EXPECT_FALSE(Shown(next));
    EarnVideo();
    EXPECT_FALSE(Shown(addKeys)) << "the reward hides the offer";
  }
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 10 * taps) << "stars are added at each opening";
  EXPECT_EQ(room->Iteration(), 4);
}

TEST_F(ChestRoomTest, AnOpenedChestOrATapWithoutKeysSpendsAndOpensNothing) {
  ChestController* room = Room(9, {2}, {Prize("stars50", 1)});
  root->SetActive(true);
  IChestItem* first = Closed(room);
  Tap(first);
  Tap(first);
  EXPECT_EQ(ActiveKeys(room), 1) << "the second tap on an open chest is free";
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 50);
  Tap(Closed(room));
  ASSERT_EQ(ActiveKeys(room), 0);
  IChestItem* third = Closed(room);
  Tap(third);
  EXPECT_TRUE(third->IsLocked()) << "no key left";
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 100);
}

TEST_F(ChestRoomTest, WithEveryChestOpenOnlyTheWayOutShows) {
  struct Case {
    std::vector<int32_t> steps;
    int keysLeft;
  };
  // The last chest with the last key of a batch, and with keys of the batch to spare.
  for (const Case& c : {Case{{3}, 0}, Case{{2, 1}, 0}, Case{{5}, 2}}) {
    SCOPED_TRACE(c.keysLeft);
    ResetAll();
    engine::Resources::Clear();
    ChestController* room = Room(3, c.steps, {Prize("stars10", 1)});
    root->SetActive(true);
    // A chest that never opens fails the test rather than tapping for ever.
    for (int taps = 0; taps < 30 && Closed(room) != nullptr; ++taps) {
      Tap(Closed(room));
      if (Shown(addKeys)) EarnVideo();
    }
    ASSERT_EQ(Closed(room), nullptr) << "a chest stayed closed";
    EXPECT_EQ(ActiveKeys(room), c.keysLeft);
    EXPECT_TRUE(Shown(next));
    EXPECT_FALSE(Shown(addKeys));
    Seconds(4.0f);
    EXPECT_FALSE(Shown(noThanks)) << "no delayed way out on top";
    next->OnClicked();
    EXPECT_FALSE(root->activeSelf());
  }
}

TEST_F(ChestRoomTest, TheWayOutFollowsTheOfferAfterItsDelayUnlessAVideoComesFirst) {
  ChestController* room = Room(9, {1}, {Prize("stars10", 1)});
  room->_noThanksDelay = 3.0f;
  root->SetActive(true);
  Tap(Closed(room));
  EXPECT_TRUE(Shown(addKeys));
  Seconds(2.8f);
  EXPECT_FALSE(Shown(noThanks));
  Seconds(0.3f);
  EXPECT_TRUE(Shown(noThanks)) << "three seconds after the offer";

  Tap(Closed(room));  // spends nothing: no key
  EarnVideo();
  EXPECT_FALSE(Shown(noThanks));
  Tap(Closed(room));
  Seconds(1.0f);
  EarnVideo();  // a video within the delay
  EXPECT_FALSE(Shown(addKeys));
  EXPECT_EQ(ActiveKeys(room), 1);
  Seconds(4.0f);
  EXPECT_FALSE(Shown(noThanks)) << "the pending way out is cancelled by the new batch";

  noThanks->OnClicked();
  EXPECT_FALSE(root->activeSelf());
  Frame();
  EXPECT_TRUE(room->ChestItems().empty()) << "closing removes the chests";
  EarnVideo();  // a late reward for a closed room
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(ChestRoomTest, TheOfferAsksForAVideoWhoseRewardStartsTheNextBatch) {
  RewardedVideos videos;
  videos.SetUp();
  ChestController* room = Room(9, {2, 1}, {Prize("stars10", 1)});
  root->SetActive(true);
  Tap(Closed(room));
  Tap(Closed(room));
  auto* report = addKeys->gameObject()->AddComponent<ChestRewardedVideoButton>();
  // The button's click, as content binds it.
  auto click = [&] {
    addKeys->OnClicked();
    report->OnClick();
  };
  videos.sdk.rewardedAvailable = false;
  click();
  Frames(2);
  EXPECT_TRUE(Shown(addKeys)) << "no video: nothing changes";
  videos.sdk.rewardedAvailable = true;
  click();
  EXPECT_TRUE(Shown(addKeys)) << "nothing before the reward";
  videos.Reward();
  EXPECT_FALSE(Shown(addKeys));
  EXPECT_EQ(ActiveKeys(room), 1);
  EXPECT_EQ(videos.Placements(), std::vector<std::string>(2, "ChestGetKeys"));
  videos.TearDown();
}

TEST_F(ChestRoomTest, AWonSkinIsWornAtOnceAndNeverDrawnAgain) {
  ChestController* room = Room(4, {1}, {Prize("stars10", 1)}, {Prize("gold", 1)}, 4);
  root->SetActive(true);
  for (IChestItem* c : room->ChestItems())
    EXPECT_NE(dynamic_cast<ChestHole*>(c), nullptr) << "every position is premium";
  EXPECT_EQ(room->_bestAwardContent->sprite, room->ChestItems()[0]->Sprite());
  Tap(Closed(room));
  ASSERT_TRUE(PlayerInfoPrefs::SelectedHole().Value());
  EXPECT_EQ(*PlayerInfoPrefs::SelectedHole().Value(), "gold");
  EXPECT_EQ(engine::KeyValueStore::Current().GetInt("goldLocked"), 0);

  room->Close();
  Frame();
  root->SetActive(true);
  ASSERT_EQ(room->ChestItems().size(), 4u);
  for (IChestItem* c : room->ChestItems())
    EXPECT_NE(dynamic_cast<ChestStars*>(c), nullptr) << "an owned skin falls back to stars";
  EXPECT_EQ(room->Iteration(), 1) << "a new visit starts from the first batch";
}

TEST_F(ChestRoomTest, TheBestAwardOnATieIsTheOneAtTheEarlierPosition) {
  std::map<std::string, int> firstBest;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    ResetAll();
    engine::Random::InitState(seed);
    ChestController* room =
        Room(5, {1}, {Prize("starsA", 1), Prize("starsB", 1), Prize("stars10", 1)});
    root->SetActive(true);
    IChestItem* expected = nullptr;
    for (IChestItem* c : room->ChestItems())
      if (!expected || c->Cost() > expected->Cost()) expected = c;
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(room->_bestAwardContent->gameObject()->activeSelf());
    EXPECT_EQ(room->_bestAwardContent->sprite, expected->Sprite()) << "seed " << seed;
    ++firstBest[expected->Owner()->name()];
  }
  EXPECT_GT(firstBest["starsA(Clone)"], 0);
  EXPECT_GT(firstBest["starsB(Clone)"], 0);
}

TEST_F(ChestRoomTest, ADecorativePrizeOpensItsViewAndGrantsNothing) {
  ChestController* room = Room(2, {2}, {Prize("gem", 1)});
  root->SetActive(true);
  EXPECT_EQ(room->_bestAwardContent->sprite, room->ChestItems()[0]->Sprite());
  auto* gem = dynamic_cast<ChestPremiumItem*>(room->ChestItems()[0]);
  ASSERT_NE(gem, nullptr);
  Tap(gem);
  EXPECT_FALSE(gem->IsLocked());
  EXPECT_FALSE(gem->_lockedView->activeSelf());
  EXPECT_TRUE(gem->_unlockedView->activeSelf());
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 0);
  EXPECT_EQ(ActiveKeys(room), 1);
}

TEST_F(ChestRoomTest, ABadlySetUpRoomNeitherHangsNorStrandsThePlayer) {
  engine::Log::SetStderrEnabled(false);
  engine::LogCapture log;
  // More premium chests than chests: every position is premium.
  ChestController* room = Room(3, {3}, {Prize("stars10", 1)}, {Prize("stars50", 1)}, 7);
  root->SetActive(true);
  EXPECT_EQ(room->ChestItems().size(), 3u);
  for (IChestItem* c : room->ChestItems()) EXPECT_EQ(c->Cost(), 50);
  room->Close();
  Frame();
  // No prize to draw, and batches that do not fit the keys.
  room->_chestsStandard.clear();
  room->_premiumChestAmount = 0;
  room->_keysSteps = {9};
  root->SetActive(true);
  EXPECT_TRUE(room->ChestItems().empty());
  EXPECT_TRUE(log.Contains("no prize can be drawn"));
  EXPECT_EQ(ActiveKeys(room), 6) << "as many keys as there are";
  EXPECT_TRUE(Shown(next)) << "nothing to open: the way out";
  engine::Log::SetStderrEnabled(true);
}

TEST_F(ChestRoomTest, ChestsAppearOneByOneWhileKeysAlreadyWork) {
  ChestController* room = Room(3, {3}, {Prize("stars10", 1)});
  room->_delayShowChests = 0.5f;
  root->SetActive(true);
  Frame();
  auto shown = [&] {
    int n = 0;
    for (IChestItem* c : room->ChestItems())
      n += static_cast<ChestStars*>(c)->_rootObject->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(static_cast<ChestStars*>(room->ChestItems()[0])->_text->text, "10");
  Seconds(0.55f);
  EXPECT_EQ(shown(), 2);
  Seconds(0.55f);
  EXPECT_EQ(shown(), 3);
}

TEST_F(ChestRoomTest, TheWinScreenSpendsTheKeysAndOpensTheRoomOverItself) {
  ChestController* room = Room(3, {3}, {Prize("stars10", 1)});
  PlayerInfoPrefs::Keys().SetValue(3);
  ScreensState::PushScreen(AppScreen::LevelComplete, true, false);
  std::vector<AppScreen> announced;
  ScreensState::ScreenChanged.Join(
      this, [&](ScreenInfo, ScreenInfo now, ScreenAction) { announced.push_back(now.Screen); });
  auto* panel = engine::GameObject::Create("Panel");
  panel->AddComponent<WinScreenOpenChestRoom>()->_chest = room;
  panel->AddComponent<WinScreenSpendKeys>()->OnClick();
  panel->GetComponent<WinScreenOpenChestRoom>()->OnClick();
  EXPECT_EQ(PlayerInfoPrefs::Keys().Value(), 0);
  EXPECT_EQ(announced, std::vector<AppScreen>{AppScreen::Chest});
  EXPECT_FALSE(ScreensState::ScreenCurrent().Popup);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(ActiveKeys(room), 3) << "the room's keys are its own";
}

TEST(WeightedDrawTest, WindowsIncludeBothEndsAndTheLastShareIsSpreadOverAll) {
  struct Case {
    std::vector<int32_t> weights;
    float value;
    int expected;
  };
  const Case cases[] = {
      {{2, 2, 2}, 0.0f, 0}, {{2, 2, 2}, 2.0f / 6.0f, 0},  // a shared boundary
      {{2, 2, 2}, 0.5f, 1}, {{2, 2, 2}, 0.9f, -1},        // the last share
      {{0, 0, 0}, 0.7f, 0}, {{5}, 1.0f, 0},
      {{0, 3}, 0.0f, 0},    {{3, 0, 1}, 1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.weights) + " at " + std::to_string(c.value));
    EXPECT_EQ(WeightedDraw::Index(c.weights, c.value, -1), c.expected);
  }
  EXPECT_EQ(WeightedDraw::Index({}, 0.5f, 0), -1);
}

TEST(WeightedDrawTest, DrawnSharesMatchTheWeightsWithTheLastShareSpreadEvenly) {
  struct Case {
    std::vector<int32_t> weights;
    std::vector<double> expected;
  };
  // weight / total, plus last / (total * n) each; the last entry keeps only that.
  const Case cases[] = {
      {{1, 2, 3, 4}, {0.2, 0.3, 0.4, 0.1}},
      {{0, 0, 6}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
      {{0, 0, 0}, {1.0, 0.0, 0.0}},
      {{7}, {1.0}},
  };
  engine::Random::InitState(2024);
  const int draws = 40000;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.weights));
    std::vector<int> counts(c.weights.size(), 0);
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(WeightedDraw::Index(c.weights))];
    for (size_t i = 0; i < counts.size(); ++i)
      EXPECT_NEAR(counts[i] / static_cast<double>(draws), c.expected[i], 0.01) << "entry " << i;
  }
}

}  // namespace
