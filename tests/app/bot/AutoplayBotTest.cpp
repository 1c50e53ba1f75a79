#include <gtest/gtest.h>

#include "app/bot/AutoplayBot.h"

// With launches limited the bot spends one on a key or a star only when the stage's pace so far
// leaves plenty: twice what the boxes standing need at that pace, and two more.
TEST(AutoplayBotTest, GoesForBonusesOnlyWithLaunchesToSpare) {
  struct Case {
    int left, used, goal, standing;
    bool spare;
  };
  const Case cases[] = {
      {10, 0, 15, 15, false},  // no launch yet: no pace to go by
      {9, 1, 15, 15, false},   // a launch that brought nothing down
      {9, 1, 15, 9, true},     // 6 a launch: 9 standing need 2, 2 * 2 + 2 = 6 <= 9
      {5, 1, 15, 9, false},    // the same pace with 5 left
      {6, 1, 15, 9, true},     // exactly enough
      {3, 7, 10, 1, false},    // one box left, but a slow stage
      {4, 2, 10, 0, true},     // every box down already
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoplayBot::LaunchesToSpare(c.left, c.used, c.goal, c.standing), c.spare)
        << c.left << " left, " << c.used << " used, " << c.standing << " of " << c.goal
        << " standing";
}
