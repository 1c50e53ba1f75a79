/*
 * Tests the skin store from its tiles to the ways of unlocking a skin: drawing one for stars or
 * watching videos. The fixture writes skins and a tile template into a temporary folder, loads
 * them through the resource system and wires up an inactive store screen. A test then sets stars
 * and the worn skin and activates the screen, which creates the tiles, so tiles can be looked up
 * from then on. Clicks are made by direct calls, time passes by running frames, and ad rewards are
 * given by hand. Results are read from the tiles, the preferences and the key-value store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/core/ScreensState.h"
#include "game/skins/HoleSettings.h"
#include "game/ui/store/BadgeNotification.h"
#include "game/ui/store/CloseStoreButton.h"
#include "game/ui/store/OpenShop.h"
#include "game/ui/store/OpenStoreButton.h"
#include "game/ui/store/OpenStoreItemButton.h"
#include "game/ui/store/StoreController.h"
#include "game/ui/store/StoreItemComponent.h"
#include "game/ui/store/StorePages.h"
#include "game/ui/store/VideoAdsComponentButton.h"
#include "game/ui/store/WatchVideoForStarsButton.h"
#include "support/RewardedVideos.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Quillmoor;

namespace {

// A store screen built as content would build it, its skins and tile written to a fresh folder.
class SkinStoreTest : public TestWorld {
 protected:
  // Resources are cleared before the content root moves to the temporary folder, so nothing loaded
  // earlier can stand in for the files written here. The video support starts last and is taken
  // down first.
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(content.path());
    // copy_file does not create missing folders, so the target folder has to exist first.
    std::filesystem::create_directories(content / "textures");
    std::filesystem::copy_file(QUILLMOOR_SOURCE_DIR "/content/textures/ui/star.png",
                               content / "textures/pic.png");
    // References inside the template are paths through child names, such as
    // LockedVideo/Video/Count, so renaming a child means changing its references too. The button
    // is wired to OnClickedInvoke, the method the tests call to click a tile. Effect starts
    // inactive, so seeing it active later shows that an unlock switched it on.
    content.Write("templates/tile.json", R"({"name": "Tile", "components": [
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": {"ref": ""}, "method": "OnClickedInvoke"}]},
        {"type": "StoreItemComponent", "_holeImage": {"ref": ""},
         "_holeSelect": {"ref": "Select"}, "_holeLocked": {"ref": "Locked"},
         "_holeLockedVideo": {"ref": "LockedVideo"}, "_unlockEffect": {"ref": "Effect"}}],
        "children": [{"name": "Select"}, {"name": "Locked"},
                     {"name": "LockedVideo", "children": [{"name": "Video", "components": [
                       {"type": "VideoAdsComponentButton", "_storeItemComponent": {"ref": ""},
                        "_videoCount": {"ref": "LockedVideo/Video/Count"}}],
                       "children": [{"name": "Count", "components": [{"type": "Text"}]}]}]},
                     {"name": "Effect", "active": false}]})");
    videos.SetUp();
  }
  void TearDown() override {
    videos.TearDown();
    TestWorld::TearDown();
    engine::Resources::Clear();
  }

  // Writes the skin as a JSON asset and loads it back, so it passes through the same reading code
  // as real content. The id is both the file name and the stored id: it must be unique within one
  // store and free of characters that JSON would escape. A skin with a video count above zero
  // starts locked even when `locked` is false.
  std::shared_ptr<HoleSettings> Skin(const std::string& id, int price, bool locked,
                                     int videos = 0) {
    content.Write("assets/skins/" + id + ".json",
                  R"({"type": "HoleSettings", "_id": ")" + id +
                      R"(", "_sprite": {"asset": "pic"}, "_texture2D": {"asset": "pic"},
                      "_price": )" +
                      std::to_string(price) + R"(, "_isLocked": )" + (locked ? "true" : "false") +
                      R"(, "_videoAdsCount": )" + std::to_string(videos) + "}");
    return engine::Resources::Load<HoleSettings>("skins/" + id);
  }

  // The store screen, inactive, with the skins on offer in this order.
  void Build(std::vector<std::shared_ptr<HoleSettings>> skins) {
    // The screen stays inactive so that the caller can still set stars, the worn skin and paging
    // before the store first reads them. A second call points the fixture at a new screen and does
    // not remove the old one.
    screen = engine::GameObject::CreateInactive("StoreScreen");
    store = screen->AddComponent<StoreController>();
    store->_items = std::move(skins);
    store->_storeItem = engine::Resources::LoadTemplate("tile");
    store->_parent = engine::GameObject::Create("Grid", screen->transform());
    store->_view = engine::GameObject::Create("View", screen->transform());
    // Hidden at first, so that a visible view proves the store opened it.
    store->_view->SetActive(false);
    screen->AddComponent<OpenShop>()->_storeController = store;
    auto* go = engine::GameObject::Create("RandomUnlock", screen->transform());
    // Interactable() reads this button, which shares its object with the random unlock.
    go->AddComponent<engine::Button>();
    unlock = go->AddComponent<OpenStoreItemButton>();
    unlock->_storeController = store;
    unlock->_textStars =
        engine::GameObject::Create("Price", go->transform())->AddComponent<engine::Text>();
    unlock->_textOpen =
        engine::GameObject::Create("Open", go->transform())->AddComponent<engine::Text>();
    unlock->_starImage =
        engine::GameObject::Create("Star", go->transform())->AddComponent<engine::Image>();
  }
  // Finds a tile by skin id, or returns null, which is also the result before the screen is
  // activated. Tiles are rebuilt when the screen is enabled again, so look them up afresh instead
  // of keeping the pointer across a close.
  StoreItemComponent* Tile(const std::string& id) const {
    for (StoreItemComponent* t : store->StoreItems())
      if (t->Settings()->Id() == id) return t;
    return nullptr;
  }
  // Tests the object's own flag, so a child can count as shown while its parent is hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }
  // An unset selection reads as an empty string, which matches no skin in these tests.
  static std::string Selected() { return PlayerInfoPrefs::SelectedHole().Value().value_or(""); }
  bool Interactable() const { return unlock->GetComponent<engine::Button>()->interactable(); }
  // Runs 60 frames a second plus one, so at least the time asked for has passed in spite of the
  // cast rounding down: 1.5 seconds are 91 frames.
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }

  // Pages of `perPage` tiles on the store screen, with its turners and label.
  StorePages* Pages(int perPage) {
    // Call it after Build, which makes the screen, and before activating the screen, as the fields
    // are set once the component is added.
    auto* pages = screen->AddComponent<StorePages>();
    pages->_storeController = store;
    pages->_perPage = perPage;
    pages->_previous = engine::GameObject::Create("Previous", screen->transform());
    pages->_next = engine::GameObject::Create("Next", screen->transform());
    pages->_pageText =
        engine::GameObject::Create("Page", screen->transform())->AddComponent<engine::Text>();
    return pages;
  }
  // The ids of the tiles shown, in order.
  std::string ShownTiles() const {
    // The ids are joined without a separator, so paging tests use one-letter ids and a page reads
    // as "def".
    std::string ids;
    for (StoreItemComponent* t : store->StoreItems())
      if (t->gameObject()->activeSelf()) ids += t->Settings()->Id();
    return ids;
  }

  TempDir content;
  RewardedVideos videos;
  // Set by Build and null until then; the fixture does not delete them.
  engine::GameObject* screen = nullptr;
  StoreController* store = nullptr;
  OpenStoreItemButton* unlock = nullptr;
};

TEST_F(SkinStoreTest, TilesShowTheStoredStateAndOnlyOwnedSkinsAreWorn) {
  // One skin for each state: two owned ones, one locked behind stars and one locked behind videos.
  Build({Skin("plain", 0, false), Skin("gold", 100, true), Skin("film", 0, false, 3),
         Skin("moss", 0, false)});
  PlayerInfoPrefs::SelectedHole().SetValue("plain");
  screen->SetActive(true);
  // Stops the test here if tiles are missing, as Tile() would return null and the lines below
  // dereference it.
  ASSERT_EQ(store->StoreItems().size(), 4u);
  EXPECT_TRUE(Shown(store->_view));
  EXPECT_TRUE(Shown(Tile("plain")->_holeSelect));
  EXPECT_FALSE(Shown(Tile("plain")->_holeLocked));
  EXPECT_TRUE(Shown(Tile("gold")->_holeLocked));
  EXPECT_FALSE(Shown(Tile("gold")->_holeLockedVideo));
  EXPECT_TRUE(Shown(Tile("film")->_holeLockedVideo)) << "a video skin starts locked";
  EXPECT_EQ(Tile("gold")->_holeImage->sprite, store->Items()[1]->Sprite());

  Tile("gold")->OnClickedInvoke();
  Tile("film")->OnClickedInvoke();
  EXPECT_EQ(Selected(), "plain") << "locked tiles do nothing";
  Tile("plain")->OnClickedInvoke();
  EXPECT_EQ(Selected(), "plain");
  EXPECT_TRUE(Shown(Tile("plain")->_holeSelect)) << "the selected tile stays selected";
  Tile("moss")->OnClickedInvoke();
  EXPECT_EQ(Selected(), "moss");
  EXPECT_TRUE(Shown(Tile("moss")->_holeSelect));
  EXPECT_FALSE(Shown(Tile("plain")->_holeSelect));

  // Starts after the clicks above, so the message found must come from the unknown id raised next.
  engine::LogCapture capture;
  Tile("moss")->OnClicked.Raise("nowhere");
  EXPECT_TRUE(capture.Contains("Selected hole is empty"));
  EXPECT_EQ(Selected(), "moss");
}

TEST_F(SkinStoreTest, TheRandomUnlockWinsOneAffordableStarSkinAndChargesItsPrice) {
  // With 120 stars, red and blue are the affordable candidates. Gold is too dear at 250, and film
  // must stay out although its 50 stars could be paid, because it is unlocked by videos.
  Build({Skin("plain", 0, false), Skin("red", 100, true), Skin("blue", 100, true),
         Skin("gold", 250, true), Skin("film", 50, false, 3)});
  PlayerInfoPrefs::Stars().SetValue(120);
  screen->SetActive(true);
  EXPECT_EQ(unlock->_textStars->text, "100");
  EXPECT_TRUE(Interactable());
  EXPECT_EQ(unlock->_textOpen->color, engine::Color::white());

  // Two candidates take 0.5 and 0.4 seconds of highlighting. The check after 0.3 seconds falls
  // inside the first highlight, and the one a second later comes after the end at 0.9.
  unlock->OnClick();
  EXPECT_TRUE(unlock->Running());
  unlock->OnClick();  // ignored while running
  Seconds(0.3f);
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 120) << "charged only at the end";
  Seconds(1.0f);
  EXPECT_FALSE(unlock->Running());

  // The draw may pick either skin, so the test accepts both and goes on with the winner.
  bool red = !Tile("red")->IsLocked(), blue = !Tile("blue")->IsLocked();
  EXPECT_NE(red, blue) << "exactly one of the two 100-star skins";
  EXPECT_TRUE(Tile("gold")->IsLocked());
  EXPECT_TRUE(Tile("film")->IsLocked()) << "video skins are never drawn";
  EXPECT_EQ(Selected(), red ? "red" : "blue") << "the won skin is worn";
  EXPECT_TRUE(Shown(Tile(Selected())->_unlockEffect));
  EXPECT_FALSE(Shown(Tile(Selected())->_holeLocked));
  // Charged once, 120 - 100 = 20, despite the second click. The other 100-star skin keeps the
  // price at 100, which 20 stars cannot pay, so the button turns grey.
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 20);
  // The unlock is kept under the skin's id followed by "Locked", where 0 means unlocked.
  EXPECT_EQ(engine::KeyValueStore::Current().GetInt(Selected() + "Locked"), 0);
  EXPECT_EQ(unlock->_textStars->text, "100");
  EXPECT_FALSE(Interactable());
  EXPECT_NE(unlock->_textOpen->color, engine::Color::white()) << "greyed out";
}

TEST_F(SkinStoreTest, EachCandidateIsHighlightedOnceEverFaster) {
  Build({Skin("a", 10, true), Skin("b", 10, true), Skin("c", 10, true), Skin("d", 10, true)});
  PlayerInfoPrefs::Stars().SetValue(100);
  screen->SetActive(true);
  unlock->OnClick();
  // Highlights of 0.5, 0.4, 0.35 and 0.325 seconds: the unlock ends after 1.575.
  Seconds(1.5f);
  // 91 frames are about 1.52 seconds, just short of 1.575. The 13 frames that follow bring it to
  // 1.73, past the end. Each highlight is shorter than the one before by half the previous cut:
  // 0.1, 0.05, then 0.025.
  EXPECT_TRUE(unlock->Running());
  Seconds(0.2f);
  EXPECT_FALSE(unlock->Running());
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 90);
}

TEST_F(SkinStoreTest, WinningTheLastStarSkinRemovesTheRandomUnlock) {
  // Film is still locked after gold is won, but a video skin does not keep the random unlock on
  // screen.
  Build({Skin("plain", 0, false), Skin("gold", 100, true), Skin("film", 0, false, 2)});
  PlayerInfoPrefs::Stars().SetValue(100);
  screen->SetActive(true);
  unlock->OnClick();
  // A single candidate means a single highlight of half a second.
  Seconds(0.6f);
  EXPECT_FALSE(Tile("gold")->IsLocked());
  EXPECT_FALSE(unlock->gameObject()->activeSelf());
}

TEST_F(SkinStoreTest, ClosingDuringTheHighlightChargesNothingAndLeavesTheButtonUsable) {
  Build({Skin("red", 100, true), Skin("blue", 100, true)});
  PlayerInfoPrefs::Stars().SetValue(150);
  screen->SetActive(true);
  unlock->OnClick();
  Seconds(0.3f);
  // Closing has to drop the running draw: the two highlights need 0.9 seconds in all, so two more
  // seconds would otherwise finish it and take the stars.
  screen->SetActive(false);
  Seconds(2.0f);
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 150);
  Frame();
  screen->SetActive(true);
  EXPECT_TRUE(Tile("red")->IsLocked());
  EXPECT_TRUE(Tile("blue")->IsLocked());
  EXPECT_FALSE(unlock->Running());
  EXPECT_EQ(store->StoreItems().size(), 2u) << "tiles rebuilt, the old ones gone";
  // A new draw must start from the beginning and complete: 0.9 seconds of highlights fit into the
  // second that follows, leaving 150 - 100 = 50 stars.
  unlock->OnClick();
  EXPECT_TRUE(unlock->Running());
  Seconds(1.0f);
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 50);
}

TEST_F(SkinStoreTest, TheBadgeLightsOnceAStarSkinIsAffordableAndStaysUntilReEnabled) {
  // The store screen is never activated here, so the badge has to judge by the skins on offer and
  // not by tiles. Film costs 10 and 50 stars would cover it, yet it must not light the badge.
  Build({Skin("plain", 0, false), Skin("gold", 100, true), Skin("film", 10, false, 3)});
  auto* go = engine::GameObject::CreateInactive("StoreButton");
  auto* badge = go->AddComponent<BadgeNotification>();
  badge->_storeController = store;
  badge->_badge = engine::GameObject::Create("Badge", go->transform());
  PlayerInfoPrefs::Stars().SetValue(50);
  go->SetActive(true);
  EXPECT_FALSE(badge->_badge->activeSelf()) << "a video skin does not count";
  // No frame and no toggle in between: the change of stars alone has to light the badge.
  PlayerInfoPrefs::Stars().SetValue(100);
  EXPECT_TRUE(badge->_badge->activeSelf());
  PlayerInfoPrefs::Stars().SetValue(0);
  EXPECT_TRUE(badge->_badge->activeSelf()) << "spending does not put it out";
  go->SetActive(false);
  // A disabled badge must not keep listening. Enabling it then starts from a fresh look at the
  // stars, now 0, and the badge is out again.
  EXPECT_EQ(PlayerInfoPrefs::Stars().Changed.Count(), 0);
  go->SetActive(true);
  EXPECT_FALSE(badge->_badge->activeSelf());
}

TEST_F(SkinStoreTest, OpeningAndClosingMoveTheScreenStack) {
  Build({Skin("plain", 0, false)});
  std::vector<std::pair<AppScreen, AppScreen>> changes;
  // Notes where each change came from and went to, so that an extra or missing change shows up in
  // the final comparison.
  ScreensState::ScreenChanged.Join(this, [&](ScreenInfo from, ScreenInfo to, ScreenAction) {
    changes.emplace_back(from.Screen, to.Screen);
  });
  engine::GameObject::Create("Open")->AddComponent<OpenStoreButton>()->OnClick();
  // The open button moves the screen stack; the test activates the store screen itself, since
  // nothing here ties the two together.
  screen->SetActive(true);
  auto* close = engine::GameObject::Create("Close")->AddComponent<CloseStoreButton>();
  close->OnClick();
  EXPECT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::Shop) << "no store set: nothing";
  close->_store = store;
  close->OnClick();
  EXPECT_FALSE(Shown(store->_view));
  // Exactly two changes: the close without a store must not have added one.
  EXPECT_EQ(changes, (std::vector<std::pair<AppScreen, AppScreen>>{
                         {AppScreen::Main, AppScreen::Shop}, {AppScreen::Shop, AppScreen::Main}}));
  screen->SetActive(false);  // the screen change disables the store: a second close is harmless
  Frame();
  EXPECT_TRUE(store->StoreItems().empty());
}

TEST_F(SkinStoreTest, AVideoSkinUnlocksOnItsLastVideoAndIsChargedThen) {
  struct Case {
    int price;
    int starsBefore;
    int starsAfter;
  };
  // The last two change no stars, so nothing but the unlock itself saves the skin.
  for (const Case& c : {Case{50, 80, 30}, Case{0, 80, 80}, Case{50, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.price) + " stars, holding " + std::to_string(c.starsBefore));
    // Every case needs a new world. The first and third both use the id film50, so an unlock, a
    // video count or a loaded skin left over from the first would spoil the third.
    videos.TearDown();
    ResetAll();
    videos.SetUp();
    engine::Resources::Clear();
    Build({Skin("plain", 0, false), Skin("film" + std::to_string(c.price), c.price, false, 3)});
    const std::string id = "film" + std::to_string(c.price);
    PlayerInfoPrefs::SelectedHole().SetValue("plain");
    PlayerInfoPrefs::Stars().SetValue(c.starsBefore);
    screen->SetActive(true);
    StoreItemComponent* tile = Tile(id);
    auto* button = tile->gameObject()->GetComponentInChildren<VideoAdsComponentButton>(true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->_videoCount->text, "0/3");
    // The first two videos move the counter and nothing else: the skin stays locked and no stars
    // are taken. The count rises once the reward arrives.
    for (const char* label : {"1/3", "2/3"}) {
      button->OnClicked();
      videos.Reward();
      EXPECT_EQ(button->_videoCount->text, label);
      EXPECT_TRUE(tile->IsLocked());
      EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), c.starsBefore);
    }
    videos.sdk.rewardedAvailable = false;
    button->OnClicked();  // no video: nothing, though the request is reported
    videos.sdk.rewardedAvailable = true;
    EXPECT_EQ(button->_videoCount->text, "2/3");
    button->OnClicked();
    videos.Reward();
    EXPECT_FALSE(tile->IsLocked());
    EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), c.starsAfter);
    EXPECT_FALSE(Shown(tile->_holeLockedVideo));
    EXPECT_TRUE(Shown(tile->_unlockEffect));
    EXPECT_EQ(Selected(), "plain") << "worn only once its tile is clicked";
    EXPECT_EQ(engine::KeyValueStore::Current().GetInt(id + "Locked"), 0);
    // Checked right after the reward, with no frame run and no explicit save in the test.
    EXPECT_FALSE(engine::KeyValueStore::Current().hasUnsavedChanges())
        << "saved at once: a kill now must not lock the skin again";
    // Four requests for three videos watched, because the click made while no video was available
    // is reported as well.
    EXPECT_EQ(videos.Placements(), std::vector<std::string>(4, "ShopUnlockSkin"));
    tile->OnClickedInvoke();
    EXPECT_EQ(Selected(), id);
  }
}

TEST_F(SkinStoreTest, StarsForAVideoComeWithTheReward) {
  // This button works without a store, so Build is not called and the store pointers stay null.
  auto* go = engine::GameObject::CreateInactive("Stars");
  auto* button = go->AddComponent<WatchVideoForStarsButton>();
  button->_starAmount = 150;
  button->_adPlacement = AnalyticsAdapter::AdPlacement::MainGetStars;
  button->_text =
      engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
  go->SetActive(true);
  EXPECT_EQ(button->_text->text, "+150");
  button->OnClicked();
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 0) << "nothing before the reward";
  videos.Reward();
  EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), 150);
  EXPECT_EQ(videos.Placements(), std::vector<std::string>{"MainGetStars"});
}

TEST_F(SkinStoreTest, TilesShowAPageAtATimeOpeningOnThePageOfTheSkinWorn) {
  // Seven skins at three a page give abc, def and g. The worn skin e has index 4, and 4 / 3 = 1 is
  // the second page, counting from zero, so the store opens on def.
  Build({Skin("a", 0, false), Skin("b", 10, true), Skin("c", 10, true), Skin("d", 10, true),
         Skin("e", 0, false), Skin("f", 10, true), Skin("g", 10, true)});
  StorePages* pages = Pages(3);
  PlayerInfoPrefs::SelectedHole().SetValue("e");
  screen->SetActive(true);
  Frame();
  EXPECT_EQ(ShownTiles(), "def");
  EXPECT_EQ(pages->_pageText->text, "2 / 3");
  EXPECT_TRUE(Shown(pages->_previous));
  EXPECT_TRUE(Shown(pages->_next));

  struct Turn {
    bool next;
    const char* tiles;
    const char* label;
  };
  // The last page holds what is left; the turners wrap round both ways.
  for (const Turn& t : {Turn{true, "g", "3 / 3"}, Turn{true, "abc", "1 / 3"},
                        Turn{false, "g", "3 / 3"}, Turn{false, "def", "2 / 3"}}) {
    t.next ? pages->NextPage() : pages->PreviousPage();
    Frame();
    EXPECT_EQ(ShownTiles(), t.tiles);
    EXPECT_EQ(pages->_pageText->text, t.label);
  }

  // The turn goes to g, and tile a is clicked though it is not on that page. Reopening must then
  // show abc, which is neither the page left nor the one opened on before.
  pages->NextPage();
  Tile("a")->OnClickedInvoke();  // worn from another page than the one the store opens on
  screen->SetActive(false);
  Frame();
  screen->SetActive(true);
  Frame();
  EXPECT_EQ(ShownTiles(), "abc") << "reopened on the page of the skin now worn";

  // Every tile on one page: no turners, no label.
  Build({Skin("a", 0, false), Skin("b", 10, true)});
  pages = Pages(3);
  screen->SetActive(true);
  Frame();
  EXPECT_EQ(ShownTiles(), "ab");
  EXPECT_FALSE(Shown(pages->_previous));
  EXPECT_FALSE(Shown(pages->_next));
  EXPECT_EQ(pages->_pageText->text, "");
}

TEST_F(SkinStoreTest, ThePageFollowsTheRandomUnlocksHighlight) {
  // The three candidates b, c and d lie across both pages, so the draw cannot highlight them all
  // without turning a page.
  Build({Skin("a", 0, false), Skin("b", 10, true), Skin("c", 10, true), Skin("d", 10, true)});
  Pages(2);
  PlayerInfoPrefs::SelectedHole().SetValue("a");
  PlayerInfoPrefs::Stars().SetValue(10);
  screen->SetActive(true);
  Frame();
  ASSERT_EQ(ShownTiles(), "ab");
  unlock->OnClick();
  std::string highlighted;
  // The limit of 300 frames, five seconds, turns a draw that never ends into a failed assertion
  // instead of an endless loop. Three highlights need 1.25 seconds, about 75 frames.
  for (int frame = 0; frame < 300 && unlock->Running(); ++frame) {
    Frame();
    for (StoreItemComponent* t : store->StoreItems())
      if (t->TileButton()->IsHighlighted()) {
        // Checked on every frame of the highlight, so the page has to turn no later than the
        // highlight moves.
        EXPECT_TRUE(t->gameObject()->activeSelf()) << t->Settings()->Id() << " is highlighted";
        // An id is added the first time it is seen, and ids are one letter long, so a length of 3
        // means three different candidates were highlighted.
        if (highlighted.find(t->Settings()->Id()) == std::string::npos)
          highlighted += t->Settings()->Id();
      }
  }
  ASSERT_FALSE(unlock->Running());
  EXPECT_EQ(highlighted.size(), 3u) << highlighted << ": each candidate in view once";
  Frame();
  // The draw must have changed the worn skin; otherwise the last check would merely look at the
  // tile the store opened with.
  ASSERT_NE(Selected(), "a");
  EXPECT_TRUE(Tile(Selected())->gameObject()->activeSelf()) << "the skin won is in view";
}

}  // namespace
