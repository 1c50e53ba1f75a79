/*
 * Loads scenes from JSON written for each test and checks what is left standing afterwards: which
 * scenes are loaded, which objects live, what woke and what was logged. Synchronous loads finish
 * inside the call, while asynchronous loads and unloads move on only as the application runs
 * frames, so those tests drive the frames themselves. Scenes, objects, the resource cache, the
 * build settings and the probe's wake log are global, so the order of writing, clearing and
 * loading matters. A failed load must leave the loaded scenes untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/ContentTest.h"

namespace {

// Gives each test the same content: Boot at build index 0, Main at index 1, and two scenes outside
// the build list, Big and Broken, which are loaded by name.
class SceneLoaderTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The wake log is static and would otherwise carry entries over from an earlier test.
    TestProbe::awakeLog.clear();
    content.Write("build.json", R"({"scenes": ["Boot", "Main"]})");
    content.Write("scenes/Boot.json", R"({"roots": [{"name": "BootRoot"}]})");
    // A refers to a child of B, a root that comes later in the file, so the reference can be
    // resolved only once all the roots exist.
    content.Write("scenes/Main.json", R"({"roots": [
      {"name": "A", "components": [{"type": "TestProbe", "target": {"ref": "B/Child"}}]},
      {"name": "B", "children": [{"name": "Child"}]}
    ]})");
    std::string roots;
    // Builds twenty roots, R0 to R19, with one probe each and a comma before every one but the
    // first. That is enough work for an asynchronous load to be seen part way through.
    for (int i = 0; i < 20; ++i)
      roots += std::string(i ? "," : "") + R"({"name": "R)" + std::to_string(i) +
               R"(", "components": [{"type": "TestProbe"}]})";
    content.Write("scenes/Big.json", R"({"roots": [)" + roots + "]}");
    content.Write("scenes/Broken.json",
                  R"({"roots": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  }

  // Finds a root by name and gives null when the scene is not loaded or has no such root, so a
  // test can use it to show that a scene is gone. With a repeated name the first root wins.
  static engine::GameObject* Root(const std::string& scene, const std::string& name) {
    engine::Scene* s = engine::SceneManager::GetSceneByName(scene);
    if (s == nullptr) return nullptr;
    for (engine::GameObject* go : s->GetRootGameObjects())
      if (go->name() == name) return go;
    return nullptr;
  }
};

TEST_F(SceneLoaderTest, SingleLoadReplacesTheScenesButKeepsObjectsMarkedToSurvive) {
  engine::Scene* boot = engine::SceneLoader::LoadScene(0);
  ASSERT_TRUE(boot);
  EXPECT_EQ(boot->name(), "Boot");
  engine::GameObject* kept = engine::GameObject::Create("Kept");
  engine::SceneManager::DontDestroyOnLoad(kept);
  // A Ref turns false when its object is destroyed, which a raw pointer could not show after the
  // next load.
  engine::Ref<engine::GameObject> bootRoot = Root("Boot", "BootRoot");
  ASSERT_TRUE(bootRoot);

  engine::Scene* main = engine::SceneLoader::LoadScene("Main");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->buildIndex(), 1);
  EXPECT_EQ(&engine::SceneManager::GetActiveScene(), main);
  // The kept object lives on, yet the count is 1: what holds the survivors is not counted as a
  // loaded scene.
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
  EXPECT_FALSE(bootRoot) << "the replaced scene's objects are destroyed";
  EXPECT_TRUE(kept->IsAlive());
  engine::GameObject* a = Root("Main", "A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetComponent<TestProbe>()->target.get(),
            Root("Main", "B")->transform()->Find("Child"));
  // Main has one probe, so one entry means it woke once, and the entry shows that its reference
  // was already set when it woke.
  EXPECT_EQ(TestProbe::awakeLog, std::vector<std::string>{"A sees Child"});
}

TEST_F(SceneLoaderTest, AdditiveLoadKeepsTheLoadedScenesAndUnloadRemovesOne) {
  ASSERT_TRUE(engine::SceneLoader::LoadScene("Boot"));
  ASSERT_TRUE(engine::SceneLoader::LoadScene("Main", engine::LoadSceneMode::Additive));
  EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
  // An additive load does not change the active scene, unlike the single load, which makes the new
  // scene active.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Boot");
  engine::Ref<engine::GameObject> a = Root("Main", "A");

  auto op = engine::SceneLoader::UnloadSceneAsync("Main");
  // The call only queues the unload. The scene goes during the next frame, so the handle must not
  // report success before RunFrame.
  EXPECT_FALSE(op->isDone());
  engine::Application::Get().RunFrame();
  EXPECT_TRUE(op->succeeded());
  EXPECT_FALSE(a);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(SceneLoaderTest, AsyncLoadReportsRisingProgressAndActivatesOnlyWhenDone) {
  ASSERT_TRUE(engine::SceneLoader::LoadScene("Boot"));
  auto op = engine::SceneLoader::LoadSceneAsync("Big");
  EXPECT_EQ(op->progress(), 0.0f);

  float last = 0.0f;
  bool sawPartial = false;
  int frames = 0;
  // The frame limit keeps a load that never finishes from hanging the test; the check for success
  // after the loop then fails.
  while (!op->isDone() && frames < 100) {
    engine::Application::Get().RunFrame();
    ++frames;
    EXPECT_GE(op->progress(), last);
    last = op->progress();
    if (!op->isDone()) {
      EXPECT_LT(op->progress(), 1.0f);
      EXPECT_TRUE(TestProbe::awakeLog.empty()) << "nothing wakes before the load is done";
      EXPECT_TRUE(Root("Boot", "BootRoot")) << "the old scene runs until the switch";
      // Remembers whether some frame ended with progress strictly between 0 and 1. Without it, a
      // load that did everything in one frame would pass the checks in the loop.
      sawPartial = sawPartial || op->progress() > 0.0f;
    }
  }
  ASSERT_TRUE(op->succeeded());
  EXPECT_TRUE(sawPartial);
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(op->scene()->name(), "Big");
  // One wake for each of the twenty roots, all of them after the load was done, since the log was
  // empty on every unfinished frame.
  EXPECT_EQ(TestProbe::awakeLog.size(), 20u);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
  EXPECT_FALSE(Root("Boot", "BootRoot"));
}

TEST_F(SceneLoaderTest, AFailedLoadLeavesTheLoadedScenesAsTheyWere) {
  ASSERT_TRUE(engine::SceneLoader::LoadScene("Boot"));
  engine::LogCapture log;
  // Three ways to fail: a scene with an unknown component type, a name with no file, and an index
  // past the two listed scenes. Each gives null and leaves Boot loaded.
  EXPECT_EQ(engine::SceneLoader::LoadScene("Broken"), nullptr);
  EXPECT_TRUE(log.Contains("scenes/Broken.json: X: unknown type 'Nope'"));
  EXPECT_EQ(engine::SceneLoader::LoadScene("Missing"), nullptr);
  EXPECT_EQ(engine::SceneLoader::LoadScene(7), nullptr);
  EXPECT_TRUE(Root("Boot", "BootRoot"));
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);

  auto op = engine::SceneLoader::LoadSceneAsync("Broken");
  engine::Application::Get().RunFrames(5);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->succeeded());
  EXPECT_TRUE(Root("Boot", "BootRoot"));
  // BootRoot is the one object in the world, so the failed loads left no half-built objects
  // behind, not even outside a scene.
  EXPECT_EQ(engine::World::Get().objectCount(), 1u);
}

TEST_F(SceneLoaderTest, AFailedLoadLogsOneLineNamingTheFileAtFault) {
  // The scene fails because a template it nests fails because an asset that template needs
  // fails: the line names the asset, where the fault is.
  content.Write("scenes/Outer.json",
                R"({"roots": [{"template": "middle"}, {"template": "middle"}]})");
  content.Write(
      "templates/middle.json",
      R"({"name": "M", "components": [{"type": "TestProbe", "config": {"asset": "cfg"}}]})");
  content.Write("assets/cfg.json", R"({"type": "TestConfig", "limit": "high"})");
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous" : "at once");
    // Both passes must meet the fault afresh. Without clearing the cache, the second could be
    // answered from what the first one loaded.
    engine::Resources::Clear();
    engine::LogCapture log;
    if (async) {
      auto op = engine::SceneLoader::LoadSceneAsync("Outer");
      engine::Application::Get().RunFrames(5);
      EXPECT_TRUE(op->isDone() && !op->succeeded());
    } else {
      EXPECT_EQ(engine::SceneLoader::LoadScene("Outer"), nullptr);
    }
    // One entry in all: the nested failures are folded into a single line and not logged level by
    // level.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
    const std::string& line = log.entries()[0].message;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // the asset's path must come directly after the scene's name.
    EXPECT_EQ(line.rfind("scene 'Outer' does not load: assets/cfg.json: limit: ", 0), 0u) << line;
    // Met through both roots, counted once.
    EXPECT_NE(line.find("(and 2 more errors)"), std::string::npos) << line;
  }
  engine::LogCapture log;
  // The build list holds indices 0 and 1, so 2 is the first one past its end.
  EXPECT_EQ(engine::SceneLoader::LoadScene(2), nullptr);
  EXPECT_TRUE(log.Contains("build.json: lists no scene at build index 2"));
}

TEST_F(SceneLoaderTest, AComponentRequiredAtABuildIndexMustBeInTheSceneThere) {
  // The requirement is tied to the index, not the name. Main sits at index 1, which is why loading
  // it by name is held to the same rule further down.
  engine::SceneLoader::Require(1, typeid(TestProbe));
  // Main holds one, on a root: it loads, by index and by name.
  ASSERT_NE(engine::SceneLoader::LoadScene(1), nullptr);
  // Deeper down, inactive, counts too.
  content.Write("scenes/Main.json", R"({"roots": [{"name": "A", "active": false,
    "children": [{"name": "B", "components": [{"type": "TestProbe"}]}]}]})");
  // Main.json was just rewritten and nothing was cleared, so this passes only if the scene's text
  // is read again on each load.
  ASSERT_NE(engine::SceneLoader::LoadScene("Main"), nullptr);
  // Without one it does not load, whether asked for by index or name; another scene does.
  content.Write("scenes/Main.json", R"({"roots": [{"name": "A"}]})");
  engine::LogCapture log;
  EXPECT_EQ(engine::SceneLoader::LoadScene(1), nullptr);
  EXPECT_TRUE(
      log.Contains("scenes/Main.json: holds no TestProbe, which the scene at build index 1 needs"));
  auto op = engine::SceneLoader::LoadSceneAsync("Main");
  engine::Application::Get().RunFrames(3);
  EXPECT_FALSE(op->succeeded());
  EXPECT_NE(engine::SceneLoader::LoadScene("Boot"), nullptr);
  engine::ContentErrors errors, problems;
  // Check gives the same verdict without the caller asking for a load, and puts the reason in the
  // list instead of the log.
  EXPECT_FALSE(engine::SceneLoader::Check("Main", errors, problems));
  EXPECT_TRUE(errors.Contains("scenes/Main.json: holds no TestProbe")) << errors.ToString();

  // The validator's check of the build itself.
  errors.Clear();
  // Main.json on disk still has no probe, yet this finds no fault: it asks whether the build list
  // reaches index 1, not what the scene there holds.
  engine::SceneLoader::CheckRequiredScenes(errors);
  EXPECT_TRUE(errors.empty()) << errors.ToString();
  content.Write("build.json", R"({"scenes": ["Boot"]})");
  // Unlike the scene files, the build settings are kept after reading, so the shortened list is
  // seen only once they are cleared.
  engine::BuildSettings::Clear();
  engine::SceneLoader::CheckRequiredScenes(errors);
  EXPECT_TRUE(errors.Contains(
      "build.json: scenes: lists no scene at build index 1, which must hold a TestProbe"))
      << errors.ToString();
}

// A reference into a scene starts at a root found by its name: a name two roots share is an
// error, never whichever root came last.
TEST_F(SceneLoaderTest, AReferenceToARootNameThatIsNotOneRootIsAnError) {
  struct Case {
    const char* ref;
    const char* says;
  } cases[] = {
      {"B/Child", "reference 'B/Child': 2 root objects are named 'B'; give them different names"},
      {"C/Child", "reference 'C/Child': no root object 'C' in the scene"},
      {"/Child", "reference '/Child': a reference in a scene starts with the name of a root"},
  };
  ASSERT_TRUE(engine::SceneLoader::LoadScene("Boot"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    // The case's reference is spliced into A's probe. B appears twice and there is no C, so the
    // three references meet a shared name, an unknown name and an empty one, all in the same
    // scene.
    content.Write("scenes/Twins.json", std::string(R"({"roots": [
      {"name": "B", "children": [{"name": "Child"}]},
      {"name": "A", "components": [{"type": "TestProbe", "target": {"ref": ")") +
                                           c.ref + R"("}}]},
      {"name": "B", "children": [{"name": "Child"}]}]})");
    engine::LogCapture log;
    EXPECT_EQ(engine::SceneLoader::LoadScene("Twins"), nullptr);
    EXPECT_TRUE(log.Contains(std::string("scenes/Twins.json: A: TestProbe.target: ") + c.says))
        << (log.entries().empty() ? "" : log.entries()[0].message);
    EXPECT_TRUE(Root("Boot", "BootRoot"));
  }
}

}  // namespace
