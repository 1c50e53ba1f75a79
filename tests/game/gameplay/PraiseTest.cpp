#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameplayPraiseText.h"
#include "game/gameplay/PraiseController.h"
#include "support/TestWorld.h"

using engine::GameObject;

namespace {

class PraiseTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    controller = GameObject::Create("Praise")->AddComponent<PraiseController>();
    controller->_praiseTarget = 2;
    controller->_cooldownTime = 5.0f;
    collectable = MakeBox(true, false);
    bomb = MakeBox(false, true);
    plain = MakeBox(false, false);
    PraiseController::Praise.Join(&praises, [this] { ++praises; });
  }

  BoxBehaviour* MakeBox(bool isCollectable, bool endsGame) {
    auto* box = GameObject::Create("Box")->AddComponent<BoxBehaviour>();
    box->collectable = isCollectable;
    box->endsGame = endsGame;
    return box;
  }

  // L launch, C collectable fall, E game-ending fall, N a fall of neither kind, + 1 s later.
  // Returns, after each step, how many praises there have been.
  std::string Play(const std::string& steps) {
    std::string after;
    for (char s : steps) {
      switch (s) {
        case 'L':
          GameEvents::InvokeHoleLaunched();
          break;
        case 'C':
          GameEvents::InvokeBoxFell(nullptr, collectable);
          break;
        case 'E':
          GameEvents::InvokeBoxFell(nullptr, bomb);
          break;
        case 'N':
          GameEvents::InvokeBoxFell(nullptr, plain);
          break;
        case '+':
          engine::Time::time += 1.0f;
          break;
      }
      after += std::to_string(praises);
    }
    return after;
  }

  PraiseController* controller = nullptr;
  BoxBehaviour* collectable = nullptr;
  BoxBehaviour* bomb = nullptr;
  BoxBehaviour* plain = nullptr;
  int praises = 0;
};

}  // namespace

TEST_F(PraiseTest, WhenAShotIsPraised) {
  struct Case {
    const char* name;
    std::string steps;
    std::string praisesAfterEachStep;
  };
  const Case cases[] = {
      {"the third collectable fall, then nothing more that launch", "LCCCCC", "000111"},
      {"a game-ending box first spoils the launch", "LECCCCC", "0000000"},
      {"a game-ending box after the praise changes nothing", "LCCCE", "00011"},
      {"a new launch starts a new tally", "LCC+++++LCC", "00000000000"},
      {"the second launch within the cooldown is not praised", "LCCC+LCCC", "000111111"},
      {"a fall after the cooldown still brings the launch its praise", "LCCC+LCCC++++C",
       "00011111111112"},
      {"a plain box adds nothing but runs the test", "LCCC+LCCC++++N", "00011111111112"},
      {"plain boxes alone never praise", "LNNNNN", "000000"},
      {"falls before the first launch count towards the tally", "CCC", "001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::time += 100.0f;  // past any earlier cooldown
    GameEvents::InvokeHoleLaunched();
    praises = 0;
    EXPECT_EQ(Play(c.steps), c.praisesAfterEachStep);
  }
}

TEST_F(PraiseTest, TextTakesARandomPhraseAndColour) {
  auto* go = GameObject::Create("PraiseText");
  auto* text = go->AddComponent<engine::Text>();
  auto* shown = go->AddComponent<GameplayPraiseText>();
  shown->text = text;
  shown->randomPhrases = {"GREAT!", "SUPER!", "WOW!"};
  shown->colors = {engine::Color::red(), engine::Color::green()};
  engine::Random::InitState(3);
  std::vector<std::string> phrases;
  for (int i = 0; i < 60; ++i) {
    PraiseController::Praise.Raise();
    phrases.push_back(text->text);
    EXPECT_TRUE(text->color == engine::Color::red() || text->color == engine::Color::green());
  }
  for (const char* p : {"GREAT!", "SUPER!", "WOW!"})
    EXPECT_NE(std::find(phrases.begin(), phrases.end(), p), phrases.end()) << p;

  // Empty lists leave the text alone rather than failing.
  shown->randomPhrases.clear();
  shown->colors.clear();
  text->text = "kept";
  PraiseController::Praise.Raise();
  EXPECT_EQ(text->text, "kept");
}
