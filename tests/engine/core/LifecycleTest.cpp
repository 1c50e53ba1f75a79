#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Appends "<object>.<callback>" for every lifecycle call it receives.
class Recorder : public Component {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy(this);
  }

  std::function<void(Recorder*)> onUpdate;
  std::function<void(Recorder*)> onDestroy;
  bool recordFrames = false;

 private:
  void Note(const char* what) {
    std::string w = what;
    bool perFrame = w == "Update" || w == "FixedUpdate" || w == "LateUpdate";
    if (perFrame && !recordFrames) return;
    g_calls.push_back(name() + "." + w);
  }
};

class LifecycleTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_calls.clear();
  }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, BuildingUnderAnInactiveRootThenActivatingRunsParentFirst) {
  GameObject* root = GameObject::CreateInactive("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", a->transform());
  root->AddComponent<Recorder>();
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  EXPECT_TRUE(g_calls.empty()) << "nothing runs while the root is inactive";

  root->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake",
                            "b.OnEnable"}));
  g_calls.clear();
  Frame();
  EXPECT_EQ(g_calls, (Calls{"root.Start", "a.Start", "b.Start"}));
}

TEST_F(LifecycleTest, ActivatingAParentEnablesOnlyChildrenActiveThemselves) {
  GameObject* parent = GameObject::CreateInactive("parent");
  GameObject* on = GameObject::Create("on", parent->transform());
  GameObject* off = GameObject::Create("off", parent->transform());
  off->SetActive(false);
  parent->AddComponent<Recorder>();
  on->AddComponent<Recorder>();
  off->AddComponent<Recorder>();

  parent->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"parent.Awake", "parent.OnEnable", "on.Awake", "on.OnEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
  EXPECT_TRUE(off->transform()->parent()->gameObject()->activeInHierarchy());

  g_calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (Calls{"parent.OnDisable", "on.OnDisable"}));

  // Re-activation enables again but never awakens twice.
  g_calls.clear();
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"parent.OnEnable", "on.OnEnable"}));
  // A state that does not change notifies nobody.
  g_calls.clear();
  parent->SetActive(true);
  on->SetActive(true);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
  GameObject* go = GameObject::Create("go");
  auto* r = go->AddComponent<Recorder>();
  r->recordFrames = true;
  g_calls.clear();
  Frames(2);
  // The first frame's 1/60 s holds no 0.02 s fixed step yet; the second holds one.
  EXPECT_EQ(g_calls, (Calls{"go.Start", "go.Update", "go.LateUpdate", "go.FixedUpdate", "go.Update",
                            "go.LateUpdate"}));

  // A component disabled before its first frame starts only once enabled.
  GameObject* late = GameObject::Create("late");
  auto* lr = late->AddComponent<Recorder>();
  lr->SetEnabled(false);
  g_calls.clear();
  Frame();
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.Start"), 0);
  lr->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.Start"), 1);
}

TEST_F(LifecycleTest, DestroyDuringUpdateWaitsForTheEndOfTheFrame) {
  GameObject* victim = GameObject::Create("victim");
  GameObject* child = GameObject::Create("child", victim->transform());
  victim->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  GameObject* killer = GameObject::Create("killer");
  auto* k = killer->AddComponent<Recorder>();
  Ref<GameObject> victimRef = victim;
  Ref<Recorder> childRecorder = child->GetComponent<Recorder>();

  bool aliveAfterDestroy = false;
  Frame();  // Start
  g_calls.clear();
  k->onUpdate = [&](Recorder*) {
    if (!victimRef) return;
    Object::Destroy(victimRef.get());
    Object::Destroy(victimRef.get());  // twice: ignored
    aliveAfterDestroy = static_cast<bool>(victimRef) && victim->activeInHierarchy();
  };
  Frame();
  EXPECT_TRUE(aliveAfterDestroy);
  // Children go first, each disabled then destroyed.
  EXPECT_EQ(g_calls,
            (Calls{"child.OnDisable", "child.OnDestroy", "victim.OnDisable", "victim.OnDestroy"}));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRecorder);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

TEST_F(LifecycleTest, DestroyImmediateInsideACallbackIsSafe) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* ra = a->AddComponent<Recorder>();
  b->AddComponent<Recorder>()->recordFrames = true;
  Ref<GameObject> refB = b;
  // a destroys itself and b immediately during its Update: the loop must skip b this frame.
  ra->onUpdate = [&](Recorder* self) {
    Object::DestroyImmediate(refB.get());
    Object::DestroyImmediate(self->gameObject());
  };
  Frame();
  g_calls.clear();
  Frame();
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "b.Update"), 0);
  EXPECT_FALSE(refB);
  EXPECT_EQ(World::Get().objectCount(), 0u);
}

// While a tree goes, a child's OnDestroy takes down a sibling not yet told and a whole other
// tree at once: everyone is told exactly once, in order, and nothing is left.
TEST_F(LifecycleTest, ImmediateDestroysInsideATreeTeardownTellEveryoneOnce) {
  GameObject* root = GameObject::Create("root");
  GameObject* first = GameObject::Create("first", root->transform());
  GameObject* second = GameObject::Create("second", root->transform());
  GameObject* other = GameObject::Create("other");
  GameObject* otherKid = GameObject::Create("otherKid", other->transform());
  for (GameObject* go : {root, first, second, other, otherKid}) go->AddComponent<Recorder>();
  Ref<GameObject> secondRef = second, otherRef = other;
  first->GetComponent<Recorder>()->onDestroy = [&](Recorder*) {
    Object::DestroyImmediate(secondRef.get());
    Object::DestroyImmediate(otherRef.get());
  };
  Frame();
  g_calls.clear();
  Object::Destroy(root);
  Frame();
  EXPECT_EQ(g_calls,
            (Calls{"first.OnDisable", "first.OnDestroy", "second.OnDisable", "second.OnDestroy",
                   "otherKid.OnDisable", "otherKid.OnDestroy", "other.OnDisable", "other.OnDestroy",
                   "root.OnDisable", "root.OnDestroy"}));
  EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("go");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref = r;
  Object::Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), r) << "still there until the end of the frame";
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(g_calls,
            (Calls{"go.Awake", "go.OnEnable", "go.Start", "go.OnDisable", "go.OnDestroy"}));
}

TEST_F(LifecycleTest, BadCallsAreLoggedOrIgnored) {
  LogCapture log;
  GameObject* go = GameObject::Create("go");
  Object::Destroy(go);
  go->SetActive(false);
  go->SetActive(true);  // activating a destroyed object
  EXPECT_TRUE(log.Contains("destroyed object"));
  Frame();
  Object::Destroy(nullptr);
  Object::DestroyImmediate(nullptr);
  GameObject* parent = GameObject::Create("p");
  GameObject* kid = GameObject::Create("k", parent->transform());
  parent->transform()->SetParent(kid->transform());  // a cycle
  EXPECT_EQ(parent->transform()->parent(), nullptr);
  EXPECT_TRUE(log.Contains("cycle"));
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowTheFrameTime) {
  struct Case {
    float frameTime;
    std::vector<int> steps;  // fixed steps in each of the frames
  } cases[] = {
      {0.02f, {1, 1, 1}},
      {0.04f, {2, 2, 2}},
      {0.01f, {0, 1, 0, 1}},
      {1.0f / 60.0f, {0, 1, 1, 1, 1, 1}},  // 6 frames of 1/60 s = 0.1 s = 5 steps
      {1.0f, {16}},                        // capped at 0.333 s worth of steps
  };
  for (const auto& c : cases) {
    ResetAll();
    std::vector<int> got;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      Application::Get().RunFrame(c.frameTime);
      got.push_back(Application::Get().fixedStepsLastFrame());
    }
    EXPECT_EQ(got, c.steps) << "frame time " << c.frameTime;
  }
}

TEST_F(LifecycleTest, HierarchyFindPathsAndWorldPose) {
  GameObject* root = GameObject::Create("Root");
  GameObject* body = GameObject::Create("Body", root->transform());
  GameObject* ind = GameObject::Create("Indicator", body->transform());
  root->transform()->SetPosition({10, 0, 0});
  root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  body->transform()->SetLocalPosition({0, 0, 2});
  EXPECT_EQ(root->transform()->Find("Body/Indicator"), ind->transform());
  EXPECT_EQ(root->transform()->Find("Body/Nope"), nullptr);
  EXPECT_EQ(ind->transform()->Path(), "Root/Body/Indicator");
  Vector3 p = body->transform()->position();
  EXPECT_NEAR(p.x, 12, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);

  // Reparenting keeps the world pose when asked.
  ind->transform()->SetParent(nullptr, true);
  Vector3 q = ind->transform()->position();
  EXPECT_NEAR(q.x, 12, 1e-4f);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);

  GameObject* hidden = GameObject::Create("hidden", root->transform());
  hidden->AddComponent<Recorder>();
  hidden->SetActive(false);
  root->AddComponent<Recorder>();
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}
