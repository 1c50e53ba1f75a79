#include <gtest/gtest.h>

#include "app/bot/FieldSnapshot.h"
#include "app/bot/LaunchPlanner.h"
#include "app/bot/LaunchSearch.h"

namespace {

using engine::Vector2;

FieldSnapshot WalledRoom() {
  FieldSnapshot f;
  f.min = {-6.5f, -8.5f};
  f.max = {6.5f, 8.5f};
  f.rects = {{{0, 8.25f}, {1, 0}, {6.25f, 0.25f}},
             {{0, -8.25f}, {1, 0}, {6.25f, 0.25f}},
             {{6.25f, 0}, {1, 0}, {0.25f, 8.5f}},
             {{-6.25f, 0}, {1, 0}, {0.25f, 8.5f}}};
  return f;
}

// 900 boxes in three offset layers and three game-ending boxes.
FieldSnapshot Crowded() {
  FieldSnapshot f = WalledRoom();
  for (int layer = 0; layer < 3; ++layer)
    for (int r = 0; r < 15; ++r)
      for (int c = 0; c < 20; ++c)
        f.collectables.push_back(
            {-4.75f + 0.5f * c + 0.01f * layer, -1.0f + 0.5f * r - 0.01f * layer});
  f.hazards = {{-3.0f, -4.0f}, {2.5f, -3.5f}, {0.0f, 7.0f}};
  return f;
}

// One box behind a wall across the room, open at the far left, a game-ending box beside it:
// no launch collects it at the usual margin, so the bolder second pass decides.
FieldSnapshot Cornered() {
  FieldSnapshot f = WalledRoom();
  f.rects.push_back({{1.0f, 1.0f}, {1, 0}, {5.0f, 0.25f}});
  f.collectables = {{4.0f, 5.0f}};
  f.hazards = {{4.0f, 6.2f}};
  return f;
}

}  // namespace

// The choice the planner made when it measured every box against every point of every path.
TEST(LaunchSearchTest, ACrowdedFieldGetsTheChoiceOfTheExhaustiveSearch) {
  LaunchPlanner::Choice choice = LaunchPlanner().Choose(Crowded(), {0.0f, -6.0f}, 0.3f);
  EXPECT_EQ(choice.launch.x, 0x1.de1892p-1f);
  EXPECT_EQ(choice.launch.y, 0x1.f1da78p+1f);
  EXPECT_EQ(choice.expected, 97.5f);
  EXPECT_TRUE(choice.safe);
}

TEST(LaunchSearchTest, ASearchSpreadOverStepsChoosesAsOneCallDoes) {
  struct Case {
    FieldSnapshot field;
    Vector2 hole;
  };
  FieldSnapshot open = Cornered();
  open.hazards.clear();
  for (const Case& c : {Case{Crowded(), {0.0f, -6.0f}}, Case{open, {0.0f, -5.0f}},
                        Case{Cornered(), {0.0f, -5.0f}}}) {
    LaunchPlanner::Choice whole = LaunchPlanner().Choose(c.field, c.hole, 0.6f);
    LaunchSearch search(LaunchPlanner::Tuning{}, c.field, c.hole, 0.6f);
    int steps = 1;
    // Each step predicts at least one launch, so the search ends.
    while (!search.Step(5000) && steps <= 3 * search.candidates()) ++steps;
    ASSERT_TRUE(search.done());
    EXPECT_GT(steps, 10) << "the work is spread";
    EXPECT_EQ(search.choice().launch.x, whole.launch.x);
    EXPECT_EQ(search.choice().launch.y, whole.launch.y);
    EXPECT_EQ(search.choice().expected, whole.expected);
    EXPECT_EQ(search.choice().safe, whole.safe);
  }
}
