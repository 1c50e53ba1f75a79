#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Resources.h"
#include "support/ResetEverything.h"
#include "web/PhysicsChunks.h"

// The browser bench pairs the desktop's chunks with the page's round after round: each round
// from a fresh game must play about the same work, and the field must stay busy (a field asleep
// would time idle steps).
TEST(PhysicsChunksTest, EveryRoundPlaysTheSameBusyField) {
  engine::Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
  PhysicsChunks field;
  std::vector<int> rounds[2];
  for (auto& awake : rounds) {
    ASSERT_TRUE(field.Start(300));
    for (int chunk = 0; chunk < 6; ++chunk) awake.push_back(field.Run(25).minAwake);
  }
  // A few boxes may settle a chunk sooner or later on a loaded machine; a round that went on
  // from the last one's settled field would be far off.
  for (size_t chunk = 0; chunk < rounds[0].size(); ++chunk)
    EXPECT_NEAR(rounds[0][chunk], rounds[1][chunk], 8) << "chunk " << chunk;
  for (int awake : rounds[0]) EXPECT_GE(awake, 200);
  ResetEverything();
}
