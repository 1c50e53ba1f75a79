/*
 * Writes small JSON templates into the fixture's content folder, loads them through Resources and
 * checks the objects that Instantiate builds. TestProbe is the witness: its Awake appends to the
 * static awakeLog whether its target was set, so one list shows both the order of waking and
 * whether references were resolved by then. The car template nests the wheel template as a child
 * and also names it in a spawn field, which separates instantiating a template from merely
 * pointing at one. The other tests cover poses under a parent and objects that start inactive.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/ContentTest.h"

namespace {

class TemplateTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The log is static and outlives a test, so entries from an earlier one would break the exact
    // comparisons below.
    TestProbe::awakeLog.clear();
    content.Write("templates/parts/wheel.json", R"({
      "name": "Wheel",
      "components": [{"type": "TestProbe", "target": {"ref": "Hub"}}],
      "children": [{"name": "Hub", "components": [{"type": "TestProbe"}]}]
    })");
    // Reference paths start at the root of the template that holds them, not at the object with
    // the component: Body's own probe says "Body" to mean itself, while the wheel's probe says
    // "Hub" even when nested in the car. Override keys are likewise paths inside the nested wheel,
    // and the child's name "Front" replaces "Wheel".
    content.Write("templates/car.json", R"({
      "name": "Car",
      "components": [{
        "type": "TestProbe",
        "target": {"ref": "Body/Front"},
        "partner": {"ref": "Body"},
        "others": [{"ref": ""}, {"ref": "Body/Front/Hub"}],
        "spawn": {"template": "parts/wheel"},
        "onClick": [{"target": {"ref": "Body"}, "method": "Hit", "arg": 5},
                    {"target": {"ref": "Body"}, "method": "Ping"}]
      }],
      "children": [{
        "name": "Body",
        "position": [0, 1, 0],
        "components": [{"type": "TestProbe", "target": {"ref": "Body"}}],
        "children": [{
          "template": "parts/wheel",
          "name": "Front",
          "position": [1, 0, 0],
          "overrides": {"Hub": {"scale": [2, 2, 2], "components": {"TestProbe": {"speed": 7}}},
                        "": {"components": {"TestProbe": {"speed": 3}}}}
        }]
      }]
    })");
  }
};

TEST_F(TemplateTest, NestedTemplateInstantiatesWithEveryReferenceResolvedBeforeAwake) {
  auto car = engine::Resources::LoadTemplate("car");
  ASSERT_TRUE(car);
  EXPECT_EQ(engine::World::Get().objectCount(), 0u) << "loading leaves no objects behind";

  engine::GameObject* first = car->Instantiate();
  engine::GameObject* second = car->Instantiate();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->name(), "Car(Clone)");
  // A car is four objects (Car, Body, Front, Hub), so two make 8. The wheel in spawn adds none,
  // because it stays a template.
  EXPECT_EQ(engine::World::Get().objectCount(), 8u);

  // Both clones are checked against their own hierarchy, so a reference that led into the other
  // clone would fail here.
  for (engine::GameObject* root : {first, second}) {
    engine::Transform* body = root->transform()->Find("Body");
    engine::Transform* front = root->transform()->Find("Body/Front");
    engine::Transform* hub = root->transform()->Find("Body/Front/Hub");
    ASSERT_TRUE(body && front && hub);
    auto* probe = root->GetComponent<TestProbe>();
    EXPECT_EQ(probe->target.get(), front);
    // The path "Body" yields a TestProbe here because partner is a Ref to that type; target takes
    // the same kind of path and yields a Transform.
    EXPECT_EQ(probe->partner.get(), body->gameObject()->GetComponent<TestProbe>());
    ASSERT_EQ(probe->others.size(), 2u);
    EXPECT_EQ(probe->others[0].get(), root);
    EXPECT_EQ(probe->others[1].get(), hub->gameObject());
    EXPECT_EQ(front->GetComponent<TestProbe>()->target.get(), hub);
    EXPECT_EQ(hub->GetComponent<TestProbe>()->speed, 7.0f);
    EXPECT_EQ(front->GetComponent<TestProbe>()->speed, 3.0f);
    EXPECT_EQ(hub->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(front->localPosition(), engine::Vector3(1, 0, 0));
    // Body's (0, 1, 0) plus Front's local (1, 0, 0), with the car itself at the origin.
    EXPECT_EQ(front->position(), engine::Vector3(1, 1, 0));
    ASSERT_TRUE(probe->spawn);
    EXPECT_EQ(probe->spawn->name(), "Wheel");

    probe->onClick.Invoke();
    // Hit adds its argument to 0. A count of 10 on the second pass would mean that both clones'
    // bindings reach the same Body.
    EXPECT_EQ(body->GetComponent<TestProbe>()->hits, 5);
    EXPECT_EQ(body->GetComponent<TestProbe>()->pings, 1);
  }

  // Parents wake before their children. Hub has no target in the JSON, so "sees nothing" is right
  // for it; for the other three it would mean that Awake ran before references were set.
  const std::vector<std::string> parentFirst = {"Car(Clone) sees Front", "Body sees Body",
                                                "Front sees Hub", "Hub sees nothing"};
  std::vector<std::string> expected = parentFirst;
  expected.insert(expected.end(), parentFirst.begin(), parentFirst.end());
  EXPECT_EQ(TestProbe::awakeLog, expected);
}

TEST_F(TemplateTest, InstantiatesAtAWorldPoseUnderAParentAndStaysInactiveUntilTheParentIs) {
  auto wheel = engine::Resources::LoadTemplate("parts/wheel");
  ASSERT_TRUE(wheel);
  EXPECT_TRUE(wheel->RootHas<TestProbe>());
  EXPECT_FALSE(wheel->RootHas<engine::MeshRenderer>());

  engine::GameObject* holder = engine::GameObject::CreateInactive("Holder");
  holder->transform()->SetPosition({0, 0, 10});
  auto* probe = wheel->Instantiate<TestProbe>({0, 0, 40}, engine::Quaternion::identity(),
                                              holder->transform());
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->transform()->position(), engine::Vector3(0, 0, 40));
  // The pose given to Instantiate is in world space: 40 under a holder at 10 leaves a local z of
  // 30.
  EXPECT_EQ(probe->transform()->localPosition(), engine::Vector3(0, 0, 30));
  // The clone is active itself but its parent is not, so Awake waits for SetActive on the holder.
  EXPECT_TRUE(TestProbe::awakeLog.empty());
  holder->SetActive(true);
  EXPECT_EQ(TestProbe::awakeLog,
            (std::vector<std::string>{"Wheel(Clone) sees Hub", "Hub sees nothing"}));
  // The typed Instantiate returns the component on the clone's root, and null when the root has
  // none, as RootHas reported above.
  EXPECT_EQ(wheel->Instantiate<engine::MeshRenderer>({}, {}, nullptr), nullptr);
}

}  // namespace

namespace {

TEST_F(ContentTest, InactiveObjectsOfATemplateStayAsleepWhenItIsInstantiated) {
  // This test uses the plain ContentTest fixture, whose setup is not the one above that empties
  // the log.
  TestProbe::awakeLog.clear();
  content.Write("templates/lamp.json", R"({"name": "Lamp",
    "components": [{"type": "TestProbe"}],
    "children": [{"name": "Off", "active": false, "components": [{"type": "TestProbe"}]},
                 {"name": "Disabled", "components": [{"type": "TestProbe", "enabled": false}]}]})");
  content.Write("templates/stored.json", R"({"name": "Stored", "active": false,
    "components": [{"type": "TestProbe"}]})");

  engine::GameObject* lamp = engine::Resources::LoadTemplate("lamp")->Instantiate();
  // Disabling a component does not hold back its Awake, while an inactive object does: Disabled is
  // in the log and Off is not.
  EXPECT_EQ(TestProbe::awakeLog,
            (std::vector<std::string>{"Lamp(Clone) sees nothing", "Disabled sees nothing"}));
  EXPECT_FALSE(lamp->transform()->Find("Disabled")->GetComponent<TestProbe>()->enabled());
  EXPECT_FALSE(lamp->transform()->Find("Off")->gameObject()->activeSelf());

  TestProbe::awakeLog.clear();
  engine::GameObject* stored = engine::Resources::LoadTemplate("stored")->Instantiate();
  // An inactive root is kept inactive by Instantiate, and its Awake runs when it is first
  // activated.
  EXPECT_FALSE(stored->activeSelf());
  EXPECT_TRUE(TestProbe::awakeLog.empty());
  stored->SetActive(true);
  EXPECT_EQ(TestProbe::awakeLog, std::vector<std::string>{"Stored(Clone) sees nothing"});
}

}  // namespace
