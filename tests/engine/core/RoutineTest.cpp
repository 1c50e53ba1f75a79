#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

// Marks every point of the frame in the trace so a routine's resumption can be placed.
class FrameMarker : public Component {
 public:
  void FixedUpdate() override { g_trace.push_back("fixed"); }
  void Update() override { g_trace.push_back("update"); }
  void LateUpdate() override { g_trace.push_back("late"); }
};

// Counts live instances, to see a routine's locals released.
struct Guard {
  explicit Guard(int* live) : live_(live) { ++*live_; }
  ~Guard() { --*live_; }
  int* live_;
};

class Runner : public Component {
 public:
  // Started from Update, where game code starts most routines.
  Routine pending;
  void Update() override {
    if (pending.valid()) StartRoutine(std::move(pending));
  }

  Routine Waits(Wait wait, std::string label) {
    g_trace.push_back(label + ".begin");
    co_await std::move(wait);
    g_trace.push_back(label + ".resumed");
  }

  Routine Child(std::string label) {
    g_trace.push_back(label + ".child.begin");
    co_await NextFrame();
    g_trace.push_back(label + ".child.end");
  }

  Routine Parent() {
    g_trace.push_back("parent.begin");
    co_await Child("p");
    g_trace.push_back("parent.end");
  }

  Routine HoldsGuard(int* live) {
    Guard guard(live);
    co_await Seconds(100.0f);
    g_trace.push_back("never");
  }

  Routine AwaitsHandle(RoutineHandle* self) {
    co_await NextFrame();
    co_await *self;  // itself: logged, goes on
    g_trace.push_back("self.after");
  }

  // Holds a guard, and one frame in stops itself and suspends, from within an awaited child
  // when `nested`.
  Routine StopsItself(int* live, RoutineHandle* self, bool byDeactivating, bool nested) {
    Guard guard(live);
    if (nested) {
      co_await StopsItself(live, self, byDeactivating, false);
    } else {
      co_await NextFrame();
      if (byDeactivating)
        gameObject()->SetActive(false);
      else
        StopRoutine(*self);
      co_await NextFrame();
    }
    g_trace.push_back("resumed after stopping itself");
  }

  Routine CountsFramesOf(Wait wait, int* begun, int* resumed) {
    *begun = Time::frameCount;
    co_await std::move(wait);
    *resumed = Time::frameCount;
  }

  Routine Counter(int* n) {
    for (;;) {
      ++*n;
      co_await NextFrame();
    }
  }
};

class RoutineTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_trace.clear();
    GameObject* go = GameObject::Create("runner");
    go->AddComponent<FrameMarker>();
    runner = go->AddComponent<Runner>();
    Frame();  // let the marker start
    g_trace.clear();
  }

  // The trace entries after `label.begin` up to `label.resumed`, as frame points.
  std::vector<std::string> PointsBefore(const std::string& label) {
    std::vector<std::string> out;
    bool on = false;
    for (const auto& t : g_trace) {
      if (t == label + ".begin")
        on = true;
      else if (t == label + ".resumed")
        break;
      else if (on)
        out.push_back(t);
    }
    return out;
  }

  Runner* runner = nullptr;
};

using Points = std::vector<std::string>;

}  // namespace

TEST_F(RoutineTest, EachAwaitableResumesAtItsPointInTheFrame) {
  // One fixed step per frame, so every frame has the same points.
  Application::Get().virtualFrameTime = 0.02f;
  struct Case {
    const char* label;
    Wait wait;
    Points before;  // frame points passed between the start in Update and the resumption
  };
  std::vector<Case> cases;
  cases.push_back({"frame", NextFrame(), {"late", "fixed", "update"}});
  cases.push_back({"end", EndOfFrame(), {"late"}});
  cases.push_back({"fixed", NextFixedStep(), {"late", "fixed"}});
  cases.push_back({"zero", Seconds(0), {"late", "fixed", "update"}});
  cases.push_back({"until", Until([] { return true; }), {"late", "fixed", "update"}});
  cases.push_back({"while", While([] { return false; }), {"late", "fixed", "update"}});
  for (auto& c : cases) {
    g_trace.clear();
    runner->pending = runner->Waits(std::move(c.wait), c.label);
    Frames(3);
    EXPECT_EQ(PointsBefore(c.label), c.before) << c.label;
  }
}

TEST_F(RoutineTest, SecondsCountGameTime) {
  runner->StartRoutine(runner->Waits(Seconds(0.5f), "half"));
  float start = Time::time;
  for (int i = 0;
       i < 120 && std::find(g_trace.begin(), g_trace.end(), "half.resumed") == g_trace.end(); ++i)
    Frame();
  EXPECT_GE(Time::time - start, 0.5f - 1e-4f);
  EXPECT_LT(Time::time - start, 0.5f + 1.0f / 60.0f);
}

TEST_F(RoutineTest, ASecondsWaitEndingOnAFrameResumesInThatFrame) {
  // Quarter-second frames: half a second from a frame's start is the start of the second frame
  // after it, to the last bit.
  Application::Get().virtualFrameTime = 0.25f;
  int begun = -1, resumed = -1;
  runner->pending = runner->CountsFramesOf(Seconds(0.5f), &begun, &resumed);
  Frame();
  ASSERT_GE(begun, 0);
  Frames(4);
  EXPECT_EQ(resumed - begun, 2);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAtOnceAndResumesWhenItEnds) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(g_trace, (Points{"parent.begin", "p.child.begin"}));
  Frame();
  EXPECT_EQ(g_trace, (Points{"parent.begin", "p.child.begin", "fixed", "update", "p.child.end",
                             "parent.end", "late"}));
}

TEST_F(RoutineTest, StoppedRoutinesReleaseLocalsAndNeverResume) {
  int live = 0;
  RoutineHandle h = runner->StartRoutine(runner->HoldsGuard(&live));
  EXPECT_EQ(live, 1);
  EXPECT_TRUE(h.IsRunning());
  runner->StopRoutine(h);
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(h.IsRunning());

  // Deactivating the owner stops every routine of it, for good.
  int ticks = 0;
  runner->StartRoutine(runner->HoldsGuard(&live));
  runner->StartRoutine(runner->Counter(&ticks));
  Frames(2);
  int before = ticks;
  runner->gameObject()->SetActive(false);
  EXPECT_EQ(live, 0);
  runner->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(World::Get().routines().count(), 0u);

  // Destroying the owner does the same.
  runner->StartRoutine(runner->HoldsGuard(&live));
  Object::Destroy(runner->gameObject());
  Frame();
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, RoutineThatStopsItselfIsReleasedAtOnce) {
  struct Case {
    const char* name;
    bool byDeactivating;
    bool nested;
  };
  for (Case c :
       {Case{"stops its own handle", false, false}, Case{"deactivates its own object", true, false},
        Case{"stops its own handle from an awaited routine", false, true},
        Case{"deactivates its object from an awaited routine", true, true}}) {
    SCOPED_TRACE(c.name);
    runner->gameObject()->SetActive(true);
    g_trace.clear();
    int live = 0;
    RoutineHandle self;
    self = runner->StartRoutine(runner->StopsItself(&live, &self, c.byDeactivating, c.nested));
    EXPECT_EQ(live, c.nested ? 2 : 1);
    Frame();  // the routine stops itself here, then suspends
    EXPECT_EQ(live, 0) << "its frames and locals are destroyed when it suspends";
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(World::Get().routines().count(), 0u);
    runner->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "resumed after stopping itself"), 0);
  }
}

TEST_F(RoutineTest, RoutineAwaitingItselfIsLoggedAndGoesOn) {
  LogCapture log;
  RoutineHandle self;
  self = runner->StartRoutine(runner->AwaitsHandle(&self));
  Frames(2);
  EXPECT_TRUE(log.Contains("cannot await itself"));
  EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "self.after"), g_trace.end());
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
  LogCapture log;
  runner->gameObject()->SetActive(false);
  int live = 0;
  RoutineHandle h = runner->StartRoutine(runner->HoldsGuard(&live));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(live, 0);
  EXPECT_TRUE(log.Contains("inactive"));
}
