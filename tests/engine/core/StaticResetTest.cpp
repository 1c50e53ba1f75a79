#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "engine/core/StaticReset.h"

namespace {

using engine::StaticReset;
using Phase = StaticReset::Phase;

TEST(StaticReset, RunsPhaseByPhaseWhateverOrderEntriesJoinedIn) {
  std::vector<std::string> ran;
  {
    StaticReset::Entry views(Phase::StoreViews, [&] { ran.push_back("views"); });
    StaticReset::Entry objects(Phase::Objects, [&] { ran.push_back("objects"); });
    StaticReset::Entry store(Phase::Store, [&] { ran.push_back("store"); });
    StaticReset::Entry state(Phase::State, [&] { ran.push_back("state"); });
    StaticReset::RunAll();
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"objects", "state", "store", "views"}));
  ran.clear();
  StaticReset::RunAll();
  EXPECT_TRUE(ran.empty()) << "an entry that is gone has left";
}

TEST(StaticReset, AStaticEventLosesItsListenersAndLeavesWhenDestroyed) {
  const int before = StaticReset::Count();
  {
    engine::StaticEvent<int> event;
    EXPECT_EQ(StaticReset::Count(), before + 1);
    int heard = 0;
    event.Join(&heard, [&heard](const int& n) { heard += n; });
    event.Raise(2);
    StaticReset::RunAll();
    event.Raise(3);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(event.Count(), 0);
  }
  EXPECT_EQ(StaticReset::Count(), before);
}

}  // namespace
