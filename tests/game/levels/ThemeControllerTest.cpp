#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SubtractiveRandom.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleController.h"
#include "game/levels/FieldShape.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LocationThemeConfig.h"
#include "game/levels/LocationsConfig.h"
#include "game/levels/SubThemeMeshTarget.h"
#include "game/levels/ThemeController.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A renderer with a target for one slot, as a child object named `name`.
std::string Target(const std::string& name, const std::string& slot, bool active = true) {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "MeshFilter", "mesh": "Quad"}, {"type": "MeshRenderer"},
            {"type": "SubThemeMeshTarget", "target": ")" +
         slot + R"(", "meshRenderer": {"ref": ")" + name + R"("}}]})";
}

std::string Plain(const std::string& name, const std::string& children = "") {
  return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
}

const char* const kSlots[] = {
    "FieldFloor",   "FieldWall",  "LocationSurroundings1", "LocationSurroundings2",
    "BoxGoodLight", "BoxGoodDark"};

class ThemeControllerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Resources::Clear();
    Resources::SetContentRoot(content.path());
    for (const char* f : {"field_a", "field_b"}) {
      content.Write(std::string("templates/t/") + f + ".json", R"({"name": ")" + std::string(f) +
                                                                   R"(",
                        "components": [{"type": "FieldShape", "floor": {"ref": "Floor"}}],
                        "children": [)" + Target("Floor", "FieldFloor") +
                                                                   "]}");
    }
    // Backgrounds wear the sub-theme's LocationSurroundings1 colour; their hidden part does not.
    for (const char* b : {"bg_a", "bg_b", "bg_c"})
      content.Write(std::string("templates/t/") + b + ".json",
                    Plain(b, Target("Ground", "LocationSurroundings1") + "," +
                                 Target("Hidden", "LocationSurroundings2", false)));
    for (const char* d : {"decor_a", "decor_b"})
      content.Write(std::string("templates/t/") + d + ".json", Plain(d));
    // Neither far-off objects nor the ground plane are dressed.
    for (const char* s : {"space_a", "space_b", "ground"})
      content.Write(std::string("templates/t/") + s + ".json",
                    Plain(s, Target("Look", "FieldWall")));
    content.Write("assets/locations.json",
                  R"({"type": "LocationsConfig", "locationsDistance": 40, "bonusLevelEvery": 5,
                      "locationsAmountRandomMin": 1, "locationsAmountRandomMax": 1,
                      "locationsPools": [{"fromLevel": 1, "_location": ["x"]}],
                      "bonusLocations": {"fromLevel": 0, "_location": ["x"]}})");
    Theme("full", {"field_a", "field_b"}, {"bg_a", "bg_b", "bg_c"}, {"decor_a", "decor_b"},
          {"space_a", "space_b"}, {"full_1", "full_2", "full_3"}, {"full_bonus_1", "full_bonus_2"});
    Theme("bare", {"field_b"}, {"bg_a", "bg_c"}, {}, {"space_b"}, {"bare_1"}, {"bare_bonus_1"});
    Theme("broken", {"field_a"}, {"bg_a"}, {"decor_a"}, {}, {"broken"}, {"broken"},
          "LocationSurroundings1");

    PlayerInfoPrefs::SelectedHole().SetValue(std::string("any"));
    GameObject* rig = GameObject::CreateInactive("HoleRig");
    hole = rig->AddComponent<HoleController>();
    GameObject* rim = GameObject::Create("Rim", rig->transform());
    rimRenderer = rim->AddComponent<MeshRenderer>();
    auto* rimTarget = rim->AddComponent<SubThemeMeshTarget>();
    rimTarget->target = ThemeTarget::FieldWall;
    rimTarget->meshRenderer = rimRenderer;
    rig->SetActive(true);
  }
  void TearDown() override {
    TestWorld::TearDown();
    Resources::Clear();
  }

  using Names = std::vector<std::string>;

  // A theme whose sub-themes give every slot but `missing` a colour; LocationSurroundings1's
  // red channel tells the sub-theme apart.
  void Theme(const std::string& name, const Names& fields, const Names& backgrounds,
             const Names& decor, const Names& space, const Names& subThemes, const Names& bonus,
             const std::string& missing = "") {
    auto list = [](const Names& names) {
      std::string out;
      for (const std::string& n : names)
        out += std::string(out.empty() ? "" : ",") + R"({"template": "t/)" + n + R"("})";
      return "[" + out + "]";
    };
    auto looks = [&](const Names& ids) {
      std::string out;
      for (const std::string& id : ids) {
        if (!colourOf.count(id)) colourOf[id] = static_cast<float>(colourOf.size() + 1) / 32.0f;
        std::string assets;
        for (const char* slot : kSlots) {
          if (slot == missing) continue;
          float red = std::string(slot) == "LocationSurroundings1" ? colourOf[id] : 0.9f;
          assets += (assets.empty() ? "" : ",") + std::string(R"({"target": ")") + slot +
                    R"(", "color": [)" + std::to_string(red) + ", 0.5, 0.5, 1]}";
        }
        out += std::string(out.empty() ? "" : ",") + R"({"id": ")" + id +
               R"(", "subThemeAssets": [)" + assets + "]}";
      }
      return "[" + out + "]";
    };
    content.Write("assets/themes/" + name + ".json",
                  R"({"type": "LocationThemeConfig", "groundPlane": {"template": "t/ground"},
                      "fieldShapes": )" +
                      list(fields) + R"(, "locationBackground": )" + list(backgrounds) +
                      R"(, "decor": )" + list(decor) + R"(, "spaceObjects": )" + list(space) +
                      R"(, "subThemes": )" + looks(subThemes) + R"(, "bonusSubThemes": )" +
                      looks(bonus) + "}");
    themes[name] = {fields, backgrounds, decor, space, subThemes, bonus};
  }

  void AddController(const Names& names) {
    GameObject* go = GameObject::CreateInactive("Themes");
    controller = go->AddComponent<ThemeController>();
    for (const std::string& t : names) {
      auto config = Resources::Load<LocationThemeConfig>("themes/" + t);
      ASSERT_TRUE(config) << t;
      controller->themeConfigs.push_back(config);
      order.push_back(t);
    }
    controller->locationsConfig = Resources::Load<LocationsConfig>("locations");
    ASSERT_TRUE(controller->locationsConfig);
    controller->holeController = hole;
    go->SetActive(true);
  }

  // A level of `count` inactive locations along +Z, each with a target of its own inside.
  std::shared_ptr<GameLevel> Level(int number, bool bonus, int count) {
    auto level = std::make_shared<GameLevel>(number, bonus);
    for (int i = 0; i < count; ++i) {
      GameObject* go = GameObject::CreateInactive("loc" + std::to_string(i));
      go->transform()->SetPosition({0, 0, 40.0f * static_cast<float>(i)});
      auto* location = go->AddComponent<GameLocation>();
      GameObject* box = GameObject::Create("Box", go->transform());
      auto* r = box->AddComponent<MeshRenderer>();
      auto* t = box->AddComponent<SubThemeMeshTarget>();
      t->target = ThemeTarget::BoxGoodLight;
      t->meshRenderer = r;
      level->Locations.emplace_back(i, Ref<GameLocation>(location));
    }
    return level;
  }

  // Announces the level and lets the dressing finish and the old one go.
  void Dress(const std::shared_ptr<GameLevel>& level) {
    LevelLoader::LevelInstantiated.Raise(level);
    Frames(2);
  }

  struct Placed {
    std::string name;
    Vector3 position;
    bool operator==(const Placed& o) const {
      return name == o.name && (position - o.position).magnitude() < 1e-4f;
    }
  };
  struct Dressing {
    std::string subTheme;
    std::vector<Placed> placed;
  };

  // What the draws must give, replayed from the seed in their documented order.
  Dressing Expected(int number, bool bonus, int count) {
    SubtractiveRandom r(number);
    const ThemeNames& theme =
        themes[order[static_cast<size_t>(r.Next(0, static_cast<int>(order.size())))]];
    auto pick = [&r](const Names& names) {
      if (names.empty()) return std::string();
      return names[static_cast<size_t>(r.Next(0, static_cast<int>(names.size())))] + "(Clone)";
    };
    Dressing d;
    d.subTheme = pick(bonus ? theme.bonus : theme.subThemes);
    d.subTheme.resize(d.subTheme.size() - 7);
    d.placed.push_back({"ground(Clone)", {}});
    for (int i = 0; i < count; ++i) {
      const float z = 40.0f * static_cast<float>(i);
      d.placed.push_back({pick(theme.fields), {0, 0, z}});
      d.placed.push_back({pick(theme.backgrounds), {0, 0, z}});
      if (std::string n = pick(theme.decor); !n.empty()) d.placed.push_back({n, {0, 0, z}});
      for (float offset : {50.0f, 75.0f, 100.0f}) {
        const int chance = r.Next(0, 100);
        chances.insert(chance);
        if (chance > 40 || theme.space.empty()) continue;
        std::string n = pick(theme.space);
        const int x = r.Next(-30, 30);
        xs.insert(x);
        d.placed.push_back({n, {static_cast<float>(x), 0, z + offset}});
      }
    }
    return d;
  }

  Dressing Actual() const {
    Dressing d;
    for (Transform* child : controller->transform()->children()) {
      d.placed.push_back({child->gameObject()->name(), child->position()});
      if (child->gameObject()->name().rfind("bg_", 0) == 0 && d.subTheme.empty()) {
        float red = child->Find("Ground")->GetComponent<MeshRenderer>()->propertyBlock().color.r;
        for (const auto& [id, colour] : colourOf)
          if (std::abs(colour - red) < 1e-4f) d.subTheme = id;
      }
    }
    return d;
  }

  std::vector<FieldShape*> FieldShapes() const {
    return controller->gameObject()->GetComponentsInChildren<FieldShape>(true);
  }

  TempDir content;
  HoleController* hole = nullptr;
  MeshRenderer* rimRenderer = nullptr;
  ThemeController* controller = nullptr;
  std::vector<std::string> order;
  struct ThemeNames {
    Names fields, backgrounds, decor, space, subThemes, bonus;
  };
  std::map<std::string, ThemeNames> themes;
  std::map<std::string, float> colourOf;
  std::set<int> chances, xs;
};

}  // namespace

TEST_F(ThemeControllerTest, EveryLevelGetsTheDressingItsSeedDraws) {
  AddController({"full", "bare"});
  std::set<std::string> subThemesSeen;
  for (bool bonus : {false, true}) {
    for (int number = 1; number <= 60; ++number) {
      SCOPED_TRACE(std::to_string(number) + (bonus ? " bonus" : ""));
      const int count = bonus ? 1 : 3;
      Dress(Level(number, bonus, count));
      Dressing expected = Expected(number, bonus, count), actual = Actual();
      EXPECT_EQ(actual.subTheme, expected.subTheme);
      ASSERT_EQ(actual.placed.size(), expected.placed.size());
      for (size_t i = 0; i < expected.placed.size(); ++i)
        EXPECT_TRUE(actual.placed[i] == expected.placed[i])
            << i << ": " << actual.placed[i].name << " for " << expected.placed[i].name;
      subThemesSeen.insert(actual.subTheme);
    }
  }
  // The range covered both themes (one without decor), bonus and regular looks, and the edges
  // of the far-off objects' draws: a chance of 40 places one and 41 does not; x is -30 to 29.
  EXPECT_TRUE(subThemesSeen.count("full_bonus_1") || subThemesSeen.count("full_bonus_2"));
  EXPECT_TRUE(subThemesSeen.count("bare_1") && subThemesSeen.count("bare_bonus_1"));
  EXPECT_TRUE(chances.count(40) && chances.count(41));
  EXPECT_TRUE(xs.count(-30) && xs.count(29));
  EXPECT_FALSE(xs.count(30));
}

TEST_F(ThemeControllerTest, TheSameLevelLooksTheSameAgainAndOnlyActiveTargetsAreDressed) {
  AddController({"full", "bare"});
  auto level = Level(4, false, 2);
  Dress(level);
  Dressing first = Actual();
  Dress(level);
  Dressing second = Actual();
  EXPECT_EQ(first.subTheme, second.subTheme);
  ASSERT_EQ(first.placed.size(), second.placed.size());
  for (size_t i = 0; i < first.placed.size(); ++i) EXPECT_TRUE(first.placed[i] == second.placed[i]);

  EXPECT_TRUE(rimRenderer->propertyBlock().hasColor) << "the hole is dressed";
  for (Transform* child : controller->transform()->children()) {
    SCOPED_TRACE(child->gameObject()->name());
    for (const char* undressed : {"Hidden", "Look"}) {
      if (Transform* t = child->Find(undressed)) {
        EXPECT_FALSE(t->GetComponent<MeshRenderer>()->propertyBlock().hasColor) << undressed;
      }
    }
  }
  // Locations wait inactive while they are dressed, so what is inside keeps its own look.
  for (const auto& l : level->Locations)
    EXPECT_FALSE(l.Location()
                     ->transform()
                     ->Find("Box")
                     ->GetComponent<MeshRenderer>()
                     ->propertyBlock()
                     .hasColor);
}

TEST_F(ThemeControllerTest, ALevelAnnouncedDuringADressingReplacesItWhole) {
  AddController({"full", "bare"});
  LevelLoader::LevelInstantiated.Raise(Level(5, false, 3));
  Dress(Level(6, false, 2));
  Dressing expected = Expected(6, false, 2), actual = Actual();
  ASSERT_EQ(actual.placed.size(), expected.placed.size());
  for (size_t i = 0; i < expected.placed.size(); ++i)
    EXPECT_TRUE(actual.placed[i] == expected.placed[i]) << i << ": " << actual.placed[i].name;
}

TEST_F(ThemeControllerTest, AMissingSlotStopsTheDressingWhereItIs) {
  AddController({"broken"});
  LogCapture log;
  auto level = Level(1, false, 3);
  Dress(level);
  EXPECT_TRUE(log.Contains("No asset found for target LocationSurroundings1, in theme broken"));
  EXPECT_TRUE(controller->Dressed(level)) << "nothing more of it is on its way";
  std::vector<std::string> names;
  for (Transform* child : controller->transform()->children())
    names.push_back(child->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"ground(Clone)", "field_a(Clone)", "bg_a(Clone)"}));
}

TEST_F(ThemeControllerTest, OnlyTheStartedLocationsFloorFollowsTheHole) {
  AddController({"full"});
  auto level = Level(2, false, 3);
  hole->transform()->SetPosition({1, 0, -3});
  LevelLoader::LevelInstantiated.Raise(level);
  // Location 0 is dressed at once and its floor is on the hole; the rest come a frame later.
  ASSERT_EQ(FieldShapes().size(), 1u);
  EXPECT_EQ(FieldShapes()[0]->floor->position(), Vector3(1, 0, -3));
  EXPECT_FALSE(controller->Dressed(level));
  Frame();
  EXPECT_TRUE(controller->Dressed(level));
  std::vector<FieldShape*> shapes = FieldShapes();
  ASSERT_EQ(shapes.size(), 3u);
  auto mesh = [](FieldShape* s) { return s->floor->GetComponent<MeshFilter>()->mesh; };
  const auto own = mesh(shapes[0]), whole = MeshLibrary::Get("FieldFloorWhole");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(whole, nullptr);
  // Only a floor with the hole on it shows an opening.
  EXPECT_TRUE(shapes[0]->FloorOpen());
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_FALSE(shapes[i]->Active());
    EXPECT_EQ(shapes[i]->floor->position(), Vector3(0, 0, 40.0f * static_cast<float>(i)));
    EXPECT_FALSE(shapes[i]->FloorOpen());
    EXPECT_EQ(mesh(shapes[i]), whole);
  }

  GameEvents::InvokeLocationStarted(level->Locations[0].Location());
  hole->transform()->SetPosition({-2, 0, 4});
  Step();
  EXPECT_EQ(shapes[0]->floor->position(), Vector3(-2, 0, 4));

  GameEvents::InvokeLocationStarted(level->Locations[2].Location());
  hole->transform()->SetPosition({2, 0, 83});
  Step();
  // The stages left and skipped keep their floors, whole, under their fields.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(shapes[i]->floor->localPosition(), FieldShape::kParkedFloor);
    EXPECT_EQ(shapes[i]->floor->position(), Vector3(0, 0, 40.0f * static_cast<float>(i)));
    EXPECT_EQ(mesh(shapes[i]), whole);
  }
  EXPECT_TRUE(shapes[2]->Active());
  EXPECT_EQ(mesh(shapes[2]), own) << "its own floor again, opening and all";
  EXPECT_EQ(shapes[2]->floor->position(), Vector3(2, 0, 83));

  // A new level's dressing replaces the old, whose field shapes no longer listen.
  Dress(Level(3, false, 1));
  EXPECT_EQ(FieldShapes().size(), 1u);
}
