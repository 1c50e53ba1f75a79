#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> g_heard;

struct Listener {
  std::string name;
  Event<int>* event = nullptr;
  Listener* other = nullptr;

  void Hear(const int& v) { g_heard.push_back(name + ":" + std::to_string(v)); }
  void LeaveSelf(const int& v) {
    Hear(v);
    event->Leave<&Listener::LeaveSelf>(this);
  }
  void LeaveOther(const int& v) {
    Hear(v);
    event->Leave<&Listener::Hear>(other);
  }
  void JoinOther(const int& v) {
    Hear(v);
    event->Join<&Listener::Hear>(other);
  }
  void RaiseNested(const int& v) {
    Hear(v);
    if (v == 1) event->Raise(2);
  }
};

class ListeningComponent : public Component {
 public:
  void Hear(const int& v) { g_heard.push_back("component:" + std::to_string(v)); }
};

class EventTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_heard.clear();
  }
  using Heard = std::vector<std::string>;
  Event<int> event;
};

}  // namespace

TEST_F(EventTest, ListenersRunInJoinOrderAndNoListenersIsANoOp) {
  event.Raise(0);
  Listener a{"a"}, b{"b"};
  event.Join<&Listener::Hear>(&b);
  event.Join<&Listener::Hear>(&a);
  event.Join(&a, [](const int& v) { g_heard.push_back("lambda:" + std::to_string(v)); });
  event.Raise(7);
  EXPECT_EQ(g_heard, (Heard{"b:7", "a:7", "lambda:7"}));
}

TEST_F(EventTest, LeavingDuringARaiseTakesEffectFromTheNextRaise) {
  Listener a{"a", &event}, b{"b", &event}, c{"c", &event};
  a.other = &c;
  event.Join<&Listener::LeaveSelf>(&b);
  event.Join<&Listener::LeaveOther>(&a);
  event.Join<&Listener::Hear>(&c);
  event.Raise(1);
  EXPECT_EQ(g_heard, (Heard{"b:1", "a:1", "c:1"}));
  g_heard.clear();
  event.Raise(2);
  EXPECT_EQ(g_heard, (Heard{"a:2"}));
}

TEST_F(EventTest, JoiningDuringARaiseWaitsForTheNextRaise) {
  Listener a{"a", &event}, b{"b"};
  a.other = &b;
  event.Join<&Listener::JoinOther>(&a);
  event.Raise(1);
  EXPECT_EQ(g_heard, (Heard{"a:1"}));
  g_heard.clear();
  event.Leave<&Listener::JoinOther>(&a);
  event.Raise(2);
  EXPECT_EQ(g_heard, (Heard{"b:2"}));
}

TEST_F(EventTest, NestedRaiseRunsToItsEndFirst) {
  Listener a{"a", &event}, b{"b"};
  event.Join<&Listener::RaiseNested>(&a);
  event.Join<&Listener::Hear>(&b);
  event.Raise(1);
  EXPECT_EQ(g_heard, (Heard{"a:1", "a:2", "b:2", "b:1"}));
}

TEST_F(EventTest, LeaveRemovesTheMostRecentRegistrationAndIgnoresStrangers) {
  Listener a{"a"}, b{"b"}, stranger{"s"};
  event.Join<&Listener::Hear>(&a);
  event.Join<&Listener::Hear>(&b);
  event.Join<&Listener::Hear>(&a);
  event.Leave<&Listener::Hear>(&a);
  event.Leave<&Listener::Hear>(&stranger);
  event.Leave(&stranger);
  event.Raise(3);
  EXPECT_EQ(g_heard, (Heard{"a:3", "b:3"}));
}

TEST_F(EventTest, DestroyedOwnersAreNeverCalled) {
  GameObject* go = GameObject::Create("listener");
  auto* comp = go->AddComponent<ListeningComponent>();
  event.Join<&ListeningComponent::Hear>(comp);
  event.Join(
      comp, [](const int&) { g_heard.push_back("keyed"); }, comp);
  event.Raise(1);
  EXPECT_EQ(g_heard.size(), 2u);
  Object::DestroyImmediate(go);
  g_heard.clear();
  event.Raise(2);
  EXPECT_TRUE(g_heard.empty());
  EXPECT_EQ(event.Count(), 0);
}

TEST_F(EventTest, NullListenersAreIgnored) {
  LogCapture log;
  event.Join<&Listener::Hear>(static_cast<Listener*>(nullptr));
  event.Join(this, nullptr);
  event.Raise(1);
  EXPECT_EQ(event.Count(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(EventTest, EveryListenerHearsTheValueTheRaiseBeganWith) {
  int stored = 3;
  std::vector<int> heard;
  event.Join(&stored, [&](const int& v) { stored = v + 4; });
  event.Join(this, [&](const int& v) { heard.push_back(v); });
  event.Raise(stored);
  EXPECT_EQ(stored, 7);
  EXPECT_EQ(heard, (std::vector<int>{3}));
}
