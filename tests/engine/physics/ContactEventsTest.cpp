#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using Lines = std::vector<std::string>;

// Contacts of different pairs arrive in the world's own order.
Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

class ContactEventsTest : public PhysicsFixture {
 public:
  // A dynamic box resting on the floor inside a static trigger zone, both logging.
  void RestingBoxInZone() {
    floor = Floor();
    floorLog = floor->AddComponent<ContactLog>();
    zone = Box("Zone", {0, 0.5f, 0}, {3, 3, 3}, false);
    zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    zoneLog = zone->AddComponent<ContactLog>();
    box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    boxLog = box->AddComponent<ContactLog>();
    Step(3);
  }

  GameObject* floor = nullptr;
  GameObject* zone = nullptr;
  GameObject* box = nullptr;
  ContactLog* floorLog = nullptr;
  ContactLog* zoneLog = nullptr;
  ContactLog* boxLog = nullptr;
};

TEST_F(ContactEventsTest, EnterOnceWhileResting) {
  RestingBoxInZone();
  Step(300);  // long enough to fall asleep and stay so
  EXPECT_EQ(Sorted(boxLog->lines), (Lines{"enter Floor", "trigger-enter Zone"}));
  EXPECT_EQ(floorLog->lines, (Lines{"enter Box"}));
  EXPECT_EQ(zoneLog->lines, (Lines{"trigger-enter Box"}));
}

TEST_F(ContactEventsTest, LeavingGivesExit) {
  RestingBoxInZone();
  auto* rb = box->GetComponent<Rigidbody>();
  rb->transform()->SetPosition({0, 6, 0});
  rb->SetUseGravity(false);
  boxLog->lines.clear();
  Step(2);
  EXPECT_EQ(Sorted(boxLog->lines), (Lines{"exit Floor", "trigger-exit Zone"}));
  EXPECT_EQ(zoneLog->lines, (Lines{"trigger-enter Box", "trigger-exit Box"}));
}

// Lifted a few centimetres, clear of the floor but still paired with it by the broad phase's
// padding: the contact ends and stays ended.
TEST_F(ContactEventsTest, LiftedJustClearGivesExit) {
  RestingBoxInZone();
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->transform()->SetPosition({0, 0.56f, 0});
  boxLog->lines.clear();
  Step(5);
  EXPECT_EQ(boxLog->lines, (Lines{"exit Floor"}));
  EXPECT_EQ(floorLog->lines, (Lines{"enter Box", "exit Box"}));
  EXPECT_NEAR(rb->transform()->position().y, 0.56f, 1e-4f);
}

TEST_F(ContactEventsTest, DisabledColliderEndsSilentlyAndReturnsWithAFreshEnter) {
  struct Case {
    const char* name;
    void (*off)(ContactEventsTest&);
    void (*on)(ContactEventsTest&);
    bool leavesTheWorld;  // rather than going on with no shape
  };
  const Case cases[] = {
      {"zone collider disabled",
       [](ContactEventsTest& t) { t.zone->GetComponent<engine::Collider>()->SetEnabled(false); },
       [](ContactEventsTest& t) { t.zone->GetComponent<engine::Collider>()->SetEnabled(true); },
       true},
      {"box collider disabled",
       [](ContactEventsTest& t) { t.box->GetComponent<engine::Collider>()->SetEnabled(false); },
       [](ContactEventsTest& t) { t.box->GetComponent<engine::Collider>()->SetEnabled(true); },
       false},
      {"zone object deactivated", [](ContactEventsTest& t) { t.zone->SetActive(false); },
       [](ContactEventsTest& t) { t.zone->SetActive(true); }, true},
      {"box object deactivated", [](ContactEventsTest& t) { t.box->SetActive(false); },
       [](ContactEventsTest& t) { t.box->SetActive(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    RestingBoxInZone();
    Rigidbody* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);  // the box must not fall through a floor it no longer touches
    zoneLog->lines.clear();
    boxLog->lines.clear();
    c.off(*this);
    Step(5);
    EXPECT_EQ(zoneLog->lines, Lines{});
    c.on(*this);
    Step(2);
    EXPECT_EQ(zoneLog->lines, Lines{"trigger-enter Box"});
    // Out of the world and back between two steps: the pair is new all the same.
    if (!c.leavesTheWorld) continue;
    zoneLog->lines.clear();
    c.off(*this);
    c.on(*this);
    Step(2);
    EXPECT_EQ(zoneLog->lines, Lines{"trigger-enter Box"});
  }
}

// Logs like ContactLog, and on the first enter it hears takes its object out of the world,
// moves it and brings it back, all inside the callback.
class Hopper : public ContactLog {
 public:
  void (*leave)(GameObject*) = nullptr;
  void (*back)(GameObject*) = nullptr;
  Vector3 to;

  void OnTriggerEnter(engine::Collider* other) override {
    ContactLog::OnTriggerEnter(other);
    if (hopped_) return;
    hopped_ = true;
    leave(gameObject());
    transform()->SetPosition(to);
    back(gameObject());
  }

 private:
  bool hopped_ = false;
};

TEST_F(ContactEventsTest, ATriggerMovedInsideItsOwnEnterHearsNothingMoreOfThePlaceItLeft) {
  struct Case {
    const char* name;
    bool kinematicBody;
    void (*leave)(GameObject*);
    void (*back)(GameObject*);
  };
  const Case cases[] = {
      {"object deactivated", false, [](GameObject* g) { g->SetActive(false); },
       [](GameObject* g) { g->SetActive(true); }},
      {"object with a kinematic body deactivated", true, [](GameObject* g) { g->SetActive(false); },
       [](GameObject* g) { g->SetActive(true); }},
      {"collider disabled", false,
       [](GameObject* g) { g->GetComponent<engine::Collider>()->SetEnabled(false); },
       [](GameObject* g) { g->GetComponent<engine::Collider>()->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    auto* zone = GameObject::CreateInactive("Zone");
    zone->transform()->SetPosition({0, 0.5f, 0});
    zone->AddComponent<engine::BoxCollider>()->SetSize({3, 3, 3});
    zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    if (c.kinematicBody) zone->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* hopper = zone->AddComponent<Hopper>();
    hopper->leave = c.leave;
    hopper->back = c.back;
    hopper->to = {10, 0.5f, 0};
    // Three boxes met in one step where the zone starts, one where it goes.
    std::vector<ContactLog*> left;
    for (float x : {-1.0f, 0.0f, 1.0f}) {
      GameObject* b =
          Box("B" + std::to_string(left.size()), {x, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
      b->GetComponent<Rigidbody>()->SetUseGravity(false);
      left.push_back(b->AddComponent<ContactLog>());
    }
    GameObject* there = Box("There", {10, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
    there->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* thereLog = there->AddComponent<ContactLog>();
    zone->SetActive(true);
    Step(3);

    // The zone heard one enter where it started (the one that moved it), then the box it went to.
    ASSERT_EQ(hopper->lines.size(), 2u) << ::testing::PrintToString(hopper->lines);
    const std::string first = hopper->lines[0].substr(std::string("trigger-enter ").size());
    EXPECT_EQ(first[0], 'B');
    EXPECT_EQ(hopper->lines[1], "trigger-enter There");
    EXPECT_EQ(thereLog->lines, Lines{"trigger-enter Zone"});
    // Of the boxes it left, only the one whose enter moved it can have heard of it.
    for (ContactLog* log : left) {
      if (log->gameObject()->name() == first && !log->lines.empty())
        EXPECT_EQ(log->lines, Lines{"trigger-enter Zone"});
      else
        EXPECT_EQ(log->lines, Lines{}) << log->gameObject()->name();
    }

    // Moved on again, the zone leaves exactly what it is in.
    hopper->lines.clear();
    zone->transform()->SetPosition({20, 0.5f, 0});
    Step(3);
    EXPECT_EQ(hopper->lines, Lines{"trigger-exit There"});
    EXPECT_EQ(thereLog->lines, (Lines{"trigger-enter Zone", "trigger-exit Zone"}));
  }
}

// Who is inside whom, as the callbacks tell it, with what they told wrong.
struct Insides {
  std::set<std::pair<const GameObject*, const GameObject*>> pairs;  // (hearer, other)
  int enteredTwice = 0;
  int exitedUnentered = 0;

  void Enter(const GameObject* self, const GameObject* other) {
    if (!pairs.insert({self, other}).second) ++enteredTwice;
  }
  void Exit(const GameObject* self, const GameObject* other) {
    if (pairs.erase({self, other}) == 0) ++exitedUnentered;
  }
  // Out of the world, an object's contacts end with no exits, on both sides.
  void Forget(const GameObject* gone) {
    std::erase_if(pairs, [gone](const auto& p) { return p.first == gone || p.second == gone; });
  }
  // The names of what `self` is inside.
  std::set<std::string> Of(const GameObject* self) const {
    std::set<std::string> out;
    for (const auto& p : pairs)
      if (p.first == self) out.insert(p.second->name());
    return out;
  }
};

class InsideLog : public engine::Component {
 public:
  Insides* insides = nullptr;
  void OnTriggerEnter(engine::Collider* other) override {
    insides->Enter(gameObject(), other->gameObject());
  }
  void OnTriggerExit(engine::Collider* other) override {
    insides->Exit(gameObject(), other->gameObject());
  }
};

// A zone that, while churning, often jumps to another lattice point from inside an enter.
class JumpingZone : public InsideLog {
 public:
  std::mt19937* random = nullptr;
  bool churning = true;
  int jumps = 0;

  void OnTriggerEnter(engine::Collider* other) override {
    InsideLog::OnTriggerEnter(other);
    if (!churning || (*random)() % 2 == 0) return;
    ++jumps;
    gameObject()->SetActive(false);
    insides->Forget(gameObject());
    transform()->SetPosition(LatticePoint(*random));
    gameObject()->SetActive(true);
  }

  static constexpr int kLattice = 10;  // boxes at every even x and z in [0, 18]
  static Vector3 LatticePoint(std::mt19937& random) {
    return {2.0f * static_cast<float>(random() % kLattice), 0.5f,
            2.0f * static_cast<float>(random() % kLattice)};
  }
};

TEST_F(ContactEventsTest, ZonesJumpingAboutInTheirOwnEntersEndInsideExactlyWhatTheyCover) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ResetAll();
    std::mt19937 random(seed);
    Insides insides;
    std::vector<GameObject*> boxes;
    for (int i = 0; i < JumpingZone::kLattice * JumpingZone::kLattice; ++i) {
      GameObject* b = Box("B" + std::to_string(i),
                          {2.0f * static_cast<float>(i % JumpingZone::kLattice), 0.5f,
                           2.0f * static_cast<float>(i / JumpingZone::kLattice)},
                          {0.5f, 0.5f, 0.5f}, true);
      // Awake throughout: a zone put down over sleeping boxes meets them only once they wake.
      b->GetComponent<Rigidbody>()->SetUseGravity(false);
      b->GetComponent<Rigidbody>()->SetSleepThreshold(0.0f);
      b->AddComponent<InsideLog>()->insides = &insides;
      boxes.push_back(b);
    }
    // A zone covers the 3 x 3 boxes around its lattice point, a quarter unit clear of the next.
    std::vector<JumpingZone*> zones;
    for (int i = 0; i < 4; ++i) {
      auto* zone = GameObject::CreateInactive("Zone" + std::to_string(i));
      zone->transform()->SetPosition(JumpingZone::LatticePoint(random));
      zone->AddComponent<engine::BoxCollider>()->SetSize({5, 1, 5});
      zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
      auto* jumper = zone->AddComponent<JumpingZone>();
      jumper->insides = &insides;
      jumper->random = &random;
      zone->SetActive(true);
      zones.push_back(jumper);
    }
    // Now and then a zone is also moved between steps.
    for (int step = 0; step < 200; ++step) {
      if (step % 7 == 0)
        zones[random() % zones.size()]->transform()->SetPosition(JumpingZone::LatticePoint(random));
      Step();
    }
    int jumps = 0;
    for (JumpingZone* z : zones) {
      z->churning = false;
      jumps += z->jumps;
    }
    ASSERT_GT(jumps, 50) << "the zones must have jumped inside their enters";
    Step(3);

    EXPECT_EQ(insides.enteredTwice, 0);
    EXPECT_EQ(insides.exitedUnentered, 0);
    for (JumpingZone* z : zones) {
      SCOPED_TRACE(z->name());
      Vector3 at = z->transform()->position();
      std::set<std::string> covered;
      for (GameObject* b : boxes) {
        Vector3 p = b->transform()->position();
        if (std::abs(p.x - at.x) < 2.5f && std::abs(p.z - at.z) < 2.5f) {
          covered.insert(b->name());
          EXPECT_EQ(insides.Of(b).count(z->name()), 1u) << b->name();
        }
      }
      EXPECT_EQ(insides.Of(z->gameObject()), covered);
    }
    size_t boxSide = 0;
    for (GameObject* b : boxes) boxSide += insides.Of(b).size();
    size_t zoneSide = 0;
    for (JumpingZone* z : zones) zoneSide += insides.Of(z->gameObject()).size();
    EXPECT_EQ(boxSide, zoneSide) << "every box inside a zone is one the zone holds";
  }
}

TEST_F(ContactEventsTest, ManyPairsEachEnterOnceAndOnlyTheLeavingOnesExit) {
  GameObject* floor = Floor(40.0f);
  auto* log = floor->AddComponent<ContactLog>();
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 400; ++i)
    boxes.push_back(Box("B" + std::to_string(i),
                        {-30.0f + 1.5f * static_cast<float>(i % 40), 0.5f,
                         -30.0f + 1.5f * static_cast<float>(i / 40)},
                        {1, 1, 1}, true));
  Step(20);
  ASSERT_EQ(log->lines.size(), boxes.size());
  Lines expected;
  for (GameObject* b : boxes) expected.push_back("enter " + b->name());
  EXPECT_EQ(Sorted(log->lines), Sorted(expected));
  // Every third box lifted clear; the rest stay put and say nothing more.
  log->lines.clear();
  expected.clear();
  for (size_t i = 0; i < boxes.size(); i += 3) {
    boxes[i]->GetComponent<Rigidbody>()->SetUseGravity(false);
    boxes[i]->transform()->SetPosition({0, 20.0f + static_cast<float>(i), 0});
    expected.push_back("exit " + boxes[i]->name());
  }
  Step(3);
  EXPECT_EQ(Sorted(log->lines), Sorted(expected));
}

TEST_F(ContactEventsTest, DestroyedColliderGivesNoExit) {
  RestingBoxInZone();
  zoneLog->lines.clear();
  floorLog->lines.clear();
  engine::Object::Destroy(box);
  Step(3);
  EXPECT_EQ(zoneLog->lines, Lines{});
  EXPECT_EQ(floorLog->lines, Lines{});
}

// A pile of boxes touching one another, all under one parent, with a box resting on top.
TEST_F(ContactEventsTest, APileTornDownTogetherLeavesNoPairsBehind) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* pile = GameObject::Create("Pile");
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 27; ++i) {
    float x = static_cast<float>(i % 3), z = static_cast<float>(i / 3 % 3);
    GameObject* b =
        Box("P" + std::to_string(i), {x, 0.5f + static_cast<float>(i / 9), z}, {1, 1, 1}, true);
    b->transform()->SetParent(pile->transform());
    boxes.push_back(b);
  }
  GameObject* top = Box("Top", {1, 3.5f, 1}, {1, 1, 1}, true);
  auto* topLog = top->AddComponent<ContactLog>();
  Step(30);
  ASSERT_EQ(engine::PhysicsWorld::Get().bodyCount(), 29u);
  // One goes at once: it counts as gone straight away.
  engine::Object::DestroyImmediate(boxes[0]);
  EXPECT_EQ(engine::PhysicsWorld::Get().bodyCount(), 28u);
  topLog->lines.clear();
  floorLog->lines.clear();
  engine::Object::Destroy(pile);
  Step(1);
  EXPECT_EQ(engine::PhysicsWorld::Get().bodyCount(), 2u);
  // The top box falls through where the pile was and lands; the pile says goodbye to nobody.
  Step(80);
  EXPECT_NEAR(top->transform()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(topLog->lines, Lines{"enter Floor"});
  EXPECT_EQ(floorLog->lines, Lines{"enter Top"});
}

TEST_F(ContactEventsTest, IgnoredLayersNeverTouch) {
  // The floor is on layer 8 and the box on layer 9.
  struct Case {
    const char* name;
    bool ignoreBeforeLanding;
    bool ignoreAfterLanding;
    bool boxOnLayer9Late;  // the box changes layer after landing
  };
  for (Case c : {Case{"ignored from the start", true, false, false},
                 Case{"ignored while resting", false, true, false},
                 Case{"box moved to an ignored layer while resting", true, false, true}}) {
    SCOPED_TRACE(c.name);
    ResetAll();
    auto* floor = Floor();
    floor->SetLayer(8);
    auto* floorLog = floor->AddComponent<ContactLog>();
    auto* box = Box("Box", {0, 1.0f, 0}, {1, 1, 1}, true);
    box->SetLayer(c.boxOnLayer9Late ? 0 : 9);
    if (c.ignoreBeforeLanding) engine::Physics::IgnoreLayerCollision(8, 9);
    Step(40);
    bool landed = box->transform()->position().y > 0.4f;
    EXPECT_EQ(landed, !c.ignoreBeforeLanding || c.boxOnLayer9Late);
    if (c.ignoreAfterLanding) engine::Physics::IgnoreLayerCollision(8, 9);
    if (c.boxOnLayer9Late) box->SetLayer(9);
    Step(40);
    EXPECT_LT(box->transform()->position().y, -1.0f) << "the box falls through the floor";
    if (c.ignoreBeforeLanding && !c.boxOnLayer9Late) {
      EXPECT_EQ(floorLog->lines, Lines{});
    }
  }
}

TEST_F(ContactEventsTest, CollisionCarriesThePointAndTheOtherVelocity) {
  Floor();
  auto* box = Box("Box", {2, 3, -1}, {1, 1, 1}, true);
  auto* boxLog = box->AddComponent<ContactLog>();
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<ContactLog>();
  Step(60);
  ASSERT_EQ(boxLog->lines, Lines{"enter Floor"});
  const engine::Collision& seen = boxLog->lastEnter;
  EXPECT_EQ(seen.rigidbody, nullptr) << "the floor is static";
  EXPECT_NEAR(seen.contactPoint.y, 0.0f, 0.1f);
  EXPECT_NEAR(seen.contactPoint.x, 2.0f, 0.55f);
  EXPECT_NEAR(seen.normal.y, 1.0f, 1e-3f) << "pointing from the floor towards the box";
  EXPECT_EQ(probe->lines, Lines{}) << "an object with no collider hears nothing";
}

TEST_F(ContactEventsTest, OtherVelocityIsAfterTheSolve) {
  // A ball dropped on a bouncy floor: the floor sees the ball already moving up.
  auto* floor = Floor();
  auto bouncy = std::make_shared<engine::PhysicMaterial>();
  bouncy->bounciness = 1.0f;
  bouncy->bounceCombine = engine::PhysicMaterial::Combine::Maximum;
  floor->GetComponent<engine::Collider>()->SetMaterial(bouncy);
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 2, 0});
  ball->AddComponent<engine::SphereCollider>();
  ball->AddComponent<Rigidbody>();
  Step(40);
  ASSERT_FALSE(floorLog->lines.empty());
  EXPECT_EQ(floorLog->lines.front(), "enter Ball");
  EXPECT_GT(floorLog->lastEnter.otherVelocity.y, 1.0f);
}

TEST_F(ContactEventsTest, MovingTriggerWithoutABodyMeetsAKinematicBody) {
  // A trigger driven by its transform (a zone under the moving hole) reaches a dormant
  // kinematic box, also after both have stood long enough to fall asleep (a player who waits
  // before the first shot).
  for (int idleSteps : {0, 100}) {
    SCOPED_TRACE(idleSteps);
    engine::World::Get().Reset();
    auto* zone = Box("Zone", {-5.1f, 0.5f, 0}, {1, 1, 1}, false);
    zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    box->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* boxLog = box->AddComponent<ContactLog>();
    zone->transform()->Translate({0.1f, 0, 0});
    Step(1 + idleSteps);
    for (int i = 0; i < 50; ++i) {
      zone->transform()->Translate({0.1f, 0, 0});
      Step();
    }
    EXPECT_EQ(boxLog->lines, Lines{"trigger-enter Zone"});
  }
}

TEST_F(ContactEventsTest, TwoTriggersNeverPair) {
  // Each pair overlaps a solid box, which hears both: the triggers are live, just not paired.
  enum class Body { None, Dynamic, Kinematic };
  struct Case {
    const char* name;
    Body a, b;
    int layerA, layerB;
  };
  const Case cases[] = {
      {"dynamic and static, one layer", Body::Dynamic, Body::None, 0, 0},
      {"kinematic and static, layers that collide", Body::Kinematic, Body::None, 8, 9},
      {"dynamic and kinematic, layers that collide", Body::Dynamic, Body::Kinematic, 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    ASSERT_FALSE(engine::Physics::GetIgnoreLayerCollision(c.layerA, c.layerB));
    auto trigger = [](const char* name, Body body, int layer) {
      GameObject* go = Box(name, {0, 0.5f, 0}, {2, 2, 2}, body != Body::None);
      go->GetComponent<engine::BoxCollider>()->SetTrigger(true);
      go->SetLayer(layer);
      if (auto* rb = go->GetComponent<Rigidbody>()) {
        rb->SetUseGravity(false);
        rb->SetKinematic(body == Body::Kinematic);
      }
      return go->AddComponent<ContactLog>();
    };
    ContactLog* a = trigger("A", c.a, c.layerA);
    ContactLog* b = trigger("B", c.b, c.layerB);
    GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    box->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(5);
    EXPECT_EQ(a->lines, Lines{"trigger-enter Box"});
    EXPECT_EQ(b->lines, Lines{"trigger-enter Box"});
  }
}

TEST_F(ContactEventsTest, ResetLeavesNothingBehind) {
  RestingBoxInZone();
  engine::World::Get().Reset();
  EXPECT_EQ(engine::PhysicsWorld::Get().bodyCount(), 0u);
  // The same scene again: fresh enters, nothing remembered from the last one.
  RestingBoxInZone();
  EXPECT_EQ(zoneLog->lines, Lines{"trigger-enter Box"});
  EXPECT_EQ(Sorted(boxLog->lines), (Lines{"enter Floor", "trigger-enter Zone"}));
}

}  // namespace
}  // namespace physics_test
