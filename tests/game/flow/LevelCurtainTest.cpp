/*
 * Follows the cover that hides the game from the start of a load until the new level stands.
 * LevelLoadStarted brings it down; it lifts once the level loaded last has been announced and its
 * current location is active, or when _longestCover runs out. GameEventsHandler runs beside it
 * because it is what makes the location current and active. The tests raise the loader's events
 * themselves and then run frames to let the curtain react.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameEvents.h"
#include "game/flow/GameEventsHandler.h"
#include "game/flow/LevelCurtain.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The curtain beside the game flow, fed with loads and levels as the loader gives them.
class LevelCurtainTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameObject::Create("Flow")->AddComponent<GameEventsHandler>();
    // Inactive until the cover and both times are assigned, so the curtain wakes with its settings
    // in place.
    GameObject* root = GameObject::CreateInactive("Curtain");
    cover = GameObject::Create("Cover", root->transform())->AddComponent<CanvasGroup>();
    curtain = root->AddComponent<LevelCurtain>();
    curtain->_cover = cover;
    curtain->_fadeTime = 0.5f;
    curtain->_longestCover = 2.0f;
    root->SetActive(true);
    // The flow listens from its second frame on.
    Frames(2);
  }

  // A level of one location, inactive as the loader leaves it.
  static std::shared_ptr<GameLevel> Level(int number) {
    GameObject* go = GameObject::Create("Location" + std::to_string(number));
    auto* location = go->AddComponent<GameLocation>();
    go->SetActive(false);
    auto level = std::make_shared<GameLevel>(number, false);
    level->Locations.emplace_back(0, Ref<GameLocation>(location));
    return level;
  }
  static void Load(const std::shared_ptr<GameLevel>& level) {
    LevelLoader::LevelLoadStarted.Raise(level);
  }
  // The flow starts the level's first location as it hears it.
  static void Announce(const std::shared_ptr<GameLevel>& level) {
    LevelLoader::LevelInstantiated.Raise(level);
  }
  // Looks at the cover object itself, so a fade can be followed until the cover is really put
  // away.
  bool Shown() const { return cover->gameObject()->activeSelf(); }

  CanvasGroup* cover = nullptr;
  LevelCurtain* curtain = nullptr;
};

TEST_F(LevelCurtainTest, TheFirstLevelReplacesTheCoverAtOnceALaterOneFadesIn) {
  EXPECT_TRUE(curtain->Covers()) << "down before the scene's first level is even asked for";
  auto first = Level(1);
  Load(first);
  Frames(3);
  EXPECT_TRUE(curtain->Covers());
  EXPECT_TRUE(LevelCurtain::AnyCovers());
  Announce(first);
  ASSERT_EQ(GameEvents::CurrentLocation(), first->Locations[0].Location());
  Frame();
  EXPECT_FALSE(Shown()) << "nothing to fade from: the loading screen stood until now";
  EXPECT_FALSE(LevelCurtain::AnyCovers());

  auto second = Level(2);
  Load(second);
  EXPECT_TRUE(curtain->Covers()) << "at once, before the old level goes";
  Frames(3);
  Announce(second);
  // Starts at full cover, the highest value the first fading frame may have.
  float last = 1.0f;
  int between = 0;
  const float start = Time::time;
  // The limit of two seconds ends the loop if the fade gets stuck, and the check after it then
  // fails.
  while (Shown() && Time::time - start < 2.0f) {
    Frame();
    EXPECT_LE(cover->alpha(), last) << "the fade only ever lifts";
    last = cover->alpha();
    // Counts only partly transparent frames. A cover that went from 1 straight to 0 would leave
    // this at zero.
    if (last > 0.0f && last < 1.0f) ++between;
  }
  EXPECT_FALSE(Shown());
  EXPECT_GT(between, 20) << "half a second of fading frames";
  EXPECT_NEAR(Time::time - start, 0.5f, 0.1f);
}

TEST_F(LevelCurtainTest, ItWaitsForTheLastLoadAndForTheStartedStage) {
  auto first = Level(1), second = Level(2);
  Load(first);
  Load(second);
  // Answers only the older of the two loads, so the curtain has to go by the latest request and
  // not by the first level to arrive.
  Announce(first);
  Frames(10);
  EXPECT_TRUE(curtain->Covers()) << "a second load is still on its way";
  Announce(second);
  // The flow has made the level current, but its stage is not out yet.
  second->Locations[0].Location()->gameObject()->SetActive(false);
  Frames(10);
  EXPECT_TRUE(curtain->Covers());
  // No event is raised here: the curtain has to notice the active stage by itself in the next
  // frame.
  second->Locations[0].Location()->gameObject()->SetActive(true);
  Frame();
  EXPECT_FALSE(curtain->Covers());
}

TEST_F(LevelCurtainTest, ALevelThatNeverStandsIsShownAsItIsInTheEnd) {
  // Set up before the load, so that the message is caught whenever it is logged.
  LogCapture log;
  // This load is never followed by an Announce, which leaves the time limit as the only way out.
  Load(Level(1));
  Frames(60);
  EXPECT_TRUE(curtain->Covers());
  // The first 60 frames are still within the 2 seconds of _longestCover; 140 in all are beyond it.
  Frames(80);
  EXPECT_FALSE(curtain->Covers()) << "a curtain never hides a running game for good";
  EXPECT_TRUE(log.Contains("did not stand"));
}

}  // namespace
