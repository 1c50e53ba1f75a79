/*
 * Checks the row of stage dots by turning it into a short string and comparing that after each
 * game event. Levels are built by hand and their events raised directly, with no real loading or
 * play. One test follows events with the row enabled from the start; the other enables it late,
 * when it has to work out its state from the current level and location.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/StageProgress.h"
#include "support/TestWorld.h"

using Quillmoor::StageProgress;

namespace {

class StageProgressTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Starts inactive so that each test picks the moment of enabling, before or after a level is
    // under way.
    row = engine::GameObject::CreateInactive("Stages");
    progress = row->AddComponent<StageProgress>();
    // Four dots are more than most of the levels here have stages, so the surplus ones must be
    // hidden.
    for (int i = 0; i < 4; ++i) {
      auto* dot =
          engine::GameObject::Create("Dot", row->transform())->AddComponent<engine::Image>();
      progress->_dots.push_back(dot);
      dots.push_back(dot);
    }
  }

  std::shared_ptr<GameLevel> Level(int stages) {
    auto level = std::make_shared<GameLevel>(7, false);
    for (int i = 0; i < stages; ++i) {
      auto* location = engine::GameObject::CreateInactive("Stage" + std::to_string(i))
                           ->AddComponent<GameLocation>();
      level->Locations.emplace_back(i, engine::Ref<GameLocation>(location));
    }
    return level;
  }

  void Start(const std::shared_ptr<GameLevel>& level, size_t stage) {
    GameLocation* location = level->Locations[stage].Location();
    // The current location is set before the event is raised, so a listener that looks it up finds
    // the stage being started.
    GameEvents::SetCurrentLocation(engine::Ref<GameLocation>(location));
    GameEvents::InvokeLocationStarted(location);
  }

  // Each dot as the player sees it: '.' hidden, 'x' done, 'o' in play, '-' ahead.
  std::string Seen() const {
    // One character per dot, in row order. Hidden is tested first because a hidden dot still has a
    // colour, and '?' makes a colour outside the three known ones fail the comparison.
    std::string s;
    for (const engine::Image* dot : dots) {
      if (!dot->gameObject()->activeSelf())
        s += '.';
      else if (dot->color == progress->_doneColor)
        s += 'x';
      else if (dot->color == progress->_currentColor)
        s += 'o';
      else if (dot->color == progress->_aheadColor)
        s += '-';
      else
        s += '?';
    }
    return s;
  }

  engine::GameObject* row = nullptr;
  StageProgress* progress = nullptr;
  std::vector<engine::Image*> dots;
};

TEST_F(StageProgressTest, DotsFollowTheStagesOfTheLevelInPlay) {
  row->SetActive(true);
  auto level = Level(3);
  GameEvents::SetCurrentLevel(level);
  // The first stage counts as in play as soon as the level exists, before any stage start is
  // raised.
  LevelLoader::LevelInstantiated.Raise(level);
  EXPECT_EQ(Seen(), "o--.");
  Start(level, 0);
  EXPECT_EQ(Seen(), "o--.");
  GameEvents::LocationComplete.Raise(level->Locations[0].Location());
  EXPECT_EQ(Seen(), "xo-.") << "a won stage is marked at once, while the field glides on";
  Start(level, 1);
  EXPECT_EQ(Seen(), "xo-.");
  // Stage 1 is never reported complete. It still ends up as done, because the stages before the
  // one in play are counted as finished.
  Start(level, 2);
  GameEvents::LocationComplete.Raise(level->Locations[2].Location());
  EXPECT_EQ(Seen(), "xxx.");

  // The next level starts over; a late report from the level torn down changes nothing.
  auto next = Level(2);
  GameEvents::SetCurrentLevel(next);
  LevelLoader::LevelInstantiated.Raise(next);
  // This stage belongs to the previous level. Had its index been applied to the new one, two
  // stages would count as done instead of none.
  GameEvents::LocationComplete.Raise(level->Locations[1].Location());
  Start(next, 0);
  EXPECT_EQ(Seen(), "o-..");
  EXPECT_EQ(progress->Stages(), 2);
  EXPECT_EQ(progress->Done(), 0);
}

TEST_F(StageProgressTest, ShownWhenEnabledMidLevelAndHiddenForASingleStage) {
  auto level = Level(4);
  GameEvents::SetCurrentLevel(level);
  // Raised while the row is inactive, and no LevelInstantiated is raised, so enabling the row must
  // take index 2 from the current location: two done, one in play, one ahead.
  Start(level, 2);
  row->SetActive(true);
  EXPECT_EQ(Seen(), "xxo-") << "the HUD opened on the third stage";

  row->SetActive(false);
  auto single = Level(1);
  GameEvents::SetCurrentLevel(single);
  LevelLoader::LevelInstantiated.Raise(single);
  Start(single, 0);
  EXPECT_EQ(Seen(), "xxo-") << "nothing followed while hidden";
  row->SetActive(true);
  EXPECT_EQ(Seen(), "....") << "one stage needs no progress line";
}

}  // namespace
