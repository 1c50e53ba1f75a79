#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationsConfig.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace engine;

// Sits on the test's location templates and notes, as each instance is created, whether any
// location of an earlier load is still in the scene.
class LoadProbe : public Component {
 public:
  static inline std::vector<Ref<GameLocation>> earlier;
  static inline int createdBesideEarlier = 0;

  void Awake() override {
    for (const auto& old : earlier)
      if (old) ++createdBesideEarlier;
  }
};
ENGINE_REGISTER_TYPE_WITH(LoadProbe, "LoadProbe", nullptr);

namespace {

class LevelLoaderTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Resources::Clear();
    Resources::SetContentRoot(content.path());
    LoadProbe::earlier.clear();
    LoadProbe::createdBesideEarlier = 0;
    for (const char* name : {"a", "b", "c", "d", "e", "bonus"}) {
      content.Write(std::string("templates/locations/") + name + ".json",
                    R"({"name": ")" + std::string(name) + R"(", "components": [
                      {"type": "GameLocation", "entryPoint": {"ref": "Entry"}},
                      {"type": "LoadProbe"}],
                    "children": [{"name": "Entry", "position": [0, 0, -5]}]})");
    }
    // A template that loads but is no location.
    content.Write("templates/locations/plain.json", R"({"name": "plain"})");
    Config("levels", 3, R"(["a", "b", "c", "d", "e"])");
    Config("some_missing", 4, R"(["a", "missing", "plain", "b"])");
    Config("all_missing", 2, R"(["gone1", "gone2"])");
    LevelLoader::LevelLoadStarted.Join(
        this, [this](const std::shared_ptr<GameLevel>&) { ++loadsStarted; });
    LevelLoader::LevelInstantiated.Join(
        this, [this](const std::shared_ptr<GameLevel>& level) { announced.push_back(level); });
  }
  void TearDown() override {
    TestWorld::TearDown();
    Resources::Clear();
    LoadProbe::earlier.clear();
  }

  void Config(const std::string& name, int count, const std::string& pool) {
    const std::string n = std::to_string(count);
    content.Write("assets/" + name + ".json",
                  R"({"type": "LocationsConfig", "_locationPath": "locations",
                      "locationsDistance": 40, "bonusLevelEvery": 5,
                      "locationsAmountRandomMin": )" +
                      n + R"(, "locationsAmountRandomMax": )" + n + R"(,
                      "locationsPools": [{"fromLevel": 1, "_location": )" +
                      pool + R"(}],
                      "bonusLocations": {"fromLevel": 0, "_location": ["bonus"]}})");
  }

  // A loader in the scene; on its first frame it loads level 1.
  void AddLoader(const std::string& config) {
    parent = GameObject::Create("Level")->transform();
    GameObject* go = GameObject::CreateInactive("Loader");
    loader = go->AddComponent<LevelLoader>();
    loader->levelParent = parent;
    loader->locationsConfig = Resources::Load<LocationsConfig>(config);
    ASSERT_TRUE(loader->locationsConfig);
    go->SetActive(true);
  }

  // Frames until one more level is announced (or a generous limit passes).
  std::shared_ptr<GameLevel> Announced() {
    size_t before = announced.size();
    for (int i = 0; i < 20 && announced.size() == before; ++i) Frame();
    return announced.size() == before ? nullptr : announced.back();
  }

  // What the composition gives on a fresh install: (index in pool, template name) pairs.
  std::vector<LocationsConfig::ComposedLocation> Composed(int level, bool bonus) {
    std::vector<LocationsConfig::ComposedLocation> out;
    for (auto&& pair : loader->locationsConfig->LocationsForLevel(
             level, [](int32_t) { return std::vector<int32_t>{}; }, bonus))
      out.push_back(pair);
    return out;
  }

  std::vector<GameLocation*> InScene() const {
    return parent->gameObject()->GetComponentsInChildren<GameLocation>(true);
  }

  static std::vector<std::string> Names(const GameLevel& level) {
    std::vector<std::string> out;
    for (const auto& l : level.Locations) out.push_back(l.Location()->name());
    return out;
  }

  TempDir content;
  Transform* parent = nullptr;
  LevelLoader* loader = nullptr;
  int loadsStarted = 0;
  std::vector<std::shared_ptr<GameLevel>> announced;
};

}  // namespace

TEST_F(LevelLoaderTest, LocationsLieInARowAlongZAndWaitInactive) {
  AddLoader("levels");
  ASSERT_TRUE(Announced());
  struct Case {
    int32_t level;
    bool bonus;
    size_t count;
  };
  for (const Case& c : {Case{7, false, 3}, Case{7, true, 1}}) {
    SCOPED_TRACE(c.bonus);
    const auto expected = Composed(c.level, c.bonus);
    LevelLoader::RequestLoadLevel(c.level, c.bonus);
    auto level = Announced();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelNumber, c.level);
    EXPECT_EQ(level->BonusLevel, c.bonus);
    ASSERT_EQ(level->Locations.size(), c.count);
    ASSERT_EQ(expected.size(), c.count);
    for (size_t i = 0; i < c.count; ++i) {
      GameLocation* location = level->Locations[i].Location();
      ASSERT_TRUE(location);
      EXPECT_EQ(level->Locations[i].IndexInPool(), expected[i].first);
      EXPECT_EQ(location->name(), expected[i].second + "(Clone)");
      EXPECT_EQ(location->transform()->position(), (Vector3{0, 0, 40.0f * static_cast<float>(i)}));
      EXPECT_EQ(location->transform()->parent(), parent);
      EXPECT_FALSE(location->gameObject()->activeSelf());
    }
  }
}

TEST_F(LevelLoaderTest, ANewLoadRemovesEveryOldLocationBeforeInstantiating) {
  AddLoader("levels");
  auto first = Announced();
  ASSERT_TRUE(first);
  // One location played and so active, the rest still inactive, and one nested deeper.
  first->Locations[0].Location()->gameObject()->SetActive(true);
  GameObject* nested = GameObject::CreateInactive("Nested", parent);
  nested->AddComponent<GameLocation>();
  for (GameLocation* old : InScene()) LoadProbe::earlier.emplace_back(old);
  ASSERT_EQ(LoadProbe::earlier.size(), 4u);

  LevelLoader::RequestLoadLevel(2, false);
  auto second = Announced();
  ASSERT_TRUE(second);
  for (const auto& old : LoadProbe::earlier) EXPECT_FALSE(old);
  EXPECT_EQ(LoadProbe::createdBesideEarlier, 0);
  std::vector<GameLocation*> expected;
  for (const auto& l : second->Locations) expected.push_back(l.Location());
  EXPECT_EQ(InScene(), expected);
}

TEST_F(LevelLoaderTest, TemplatesThatCannotBeLoadedAreLoggedAndLeftOut) {
  struct Case {
    const char* config;
    std::vector<std::string> missing;
    bool announced;
  };
  const Case cases[] = {
      {"some_missing", {"missing", "plain"}, true},
      {"all_missing", {"gone1", "gone2"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    engine::World::Get().Reset();
    announced.clear();
    LogCapture log;
    AddLoader(c.config);
    const auto composed = Composed(1, false);
    auto level = Announced();
    for (const std::string& name : c.missing) {
      bool logged = false;
      for (const LogEntry& e : log.entries())
        logged |= e.level == LogLevel::Error && e.message == "location is null: " + name;
      EXPECT_TRUE(logged) << name;
      // A file that does not load is named with the reason.
      if (name != "plain") {
        EXPECT_TRUE(log.Contains("templates/locations/" + name + ".json")) << name;
      }
    }
    ASSERT_EQ(level != nullptr, c.announced);
    // A level with nothing to play ends the run as a failure instead of waiting for ever.
    EXPECT_EQ(Application::Get().failed(), !c.announced);
    EXPECT_EQ(Application::Get().quitRequested(), !c.announced);
    // Nothing is built for a template that is no location.
    EXPECT_EQ(static_cast<size_t>(parent->childCount()), level ? level->Locations.size() : 0u);
    if (!level) continue;
    std::vector<std::string> kept;
    for (const auto& [index, name] : composed)
      if (std::find(c.missing.begin(), c.missing.end(), name) == c.missing.end())
        kept.push_back(name + "(Clone)");
    EXPECT_EQ(Names(*level), kept);
    // The kept locations close up the row, as the themes lay it out.
    for (size_t i = 0; i < level->Locations.size(); ++i)
      EXPECT_EQ(level->Locations[i].Location()->transform()->position().z,
                40.0f * static_cast<float>(i));
  }
}

TEST_F(LevelLoaderTest, RequestsWithNoLoaderInTheSceneDoNothing) {
  LevelLoader::RequestLoadLevel(1, false);
  Frames(5);
  EXPECT_EQ(loadsStarted, 0);

  AddLoader("levels");
  auto level = Announced();
  ASSERT_TRUE(level);
  Object::Destroy(loader->gameObject());
  Frame();
  loadsStarted = 0;
  LevelLoader::RequestLoadLevel(2, false);
  Frames(5);
  EXPECT_EQ(loadsStarted, 0);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(InScene().size(), level->Locations.size()) << "the old level is left alone";
}

TEST_F(LevelLoaderTest, TheSameLevelLoadsTheSameTemplatesInTheSameOrder) {
  AddLoader("levels");
  ASSERT_TRUE(Announced());
  std::vector<std::vector<std::string>> loads;
  for (int i = 0; i < 2; ++i) {
    LevelLoader::RequestLoadLevel(4, false);
    auto level = Announced();
    ASSERT_TRUE(level);
    loads.push_back(Names(*level));
  }
  EXPECT_EQ(loads[0].size(), 3u);
  EXPECT_EQ(loads[0], loads[1]);
}
