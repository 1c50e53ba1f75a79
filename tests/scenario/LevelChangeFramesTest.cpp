/*
 * Plays the shipped game from its first scene through three level changes and inspects the world
 * in the Render phase of each frame once a level loader exists. A frame system added to the
 * application notes any frame whose visible stages, title, fields and floors do not form one
 * complete announced level. The fixture feeds it from LevelLoader::LevelInstantiated, which ties
 * locations to levels, so that subscription has to be in place before a scene loads. The test
 * drives the interface with injected presses, and the noted problems turn into failures only at
 * its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/FrameSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sdk/FakeAdSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleController.h"
#include "game/levels/FieldShape.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/LevelPanel.h"
#include "support/TestWorld.h"

namespace {

// Walks the roots of every loaded scene, not just the active one. The `true` takes in inactive
// objects too, which is why Drawn has to filter them out.
template <class T>
std::vector<T*> InScenes() {
  std::vector<T*> found;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
      for (T* c : root->GetComponentsInChildren<T>(true)) found.push_back(c);
  return found;
}

// Keeps the components whose object is active together with all its parents. The component's own
// enabled flag is not consulted.
template <class T>
std::vector<T*> Drawn() {
  std::vector<T*> found = InScenes<T>();
  std::erase_if(found, [](T* c) { return !c->gameObject()->activeInHierarchy(); });
  return found;
}

// Height is left out, so a floor and a hole at different y compare by their place on the ground
// alone.
float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Looks at the world as each frame is drawn and says what is wrong with the picture: a level
// whose field is not built, objects of two levels, a title naming another level.
class PictureCheck : public engine::FrameSystem {
 public:
  PictureCheck() : FrameSystem({engine::FramePhase::Render}, 11) {}
  // The levels announced so far, by their locations.
  std::map<const GameLocation*, std::shared_ptr<GameLevel>> levelOf;
  // Render stops adding at 20 entries, so a fault that lasts for many frames does not flood the
  // report.
  std::vector<std::string> problems;
  // Counts the frames with a level loader in a scene. The covered ones are included, so gameFrames
  // - coveredFrames is the number of frames really judged.
  int gameFrames = 0;
  int coveredFrames = 0;

  void Render() override {
    // The loading scene is a picture of its own; the game's frames start with its loader.
    if (InScenes<LevelLoader>().empty()) return;
    ++gameFrames;
    // Covered frames are set aside before Problem runs, because a level may be half built behind
    // the cover without the player seeing it.
    if (Covered()) {
      ++coveredFrames;
      return;
    }
    std::string problem = Problem();
    if (!problem.empty() && problems.size() < 20)
      problems.push_back("frame " + std::to_string(engine::Time::frameCount) + ": " + problem);
  }

 private:
  // An opaque picture over the whole screen on the topmost canvas hides everything else.
  static bool Covered() {
    std::vector<engine::Canvas*> canvases = engine::Canvas::ActiveCanvases();
    if (canvases.empty()) return false;
    engine::Canvas* top = canvases.front();
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    for (engine::Image* image : top->gameObject()->GetComponentsInChildren<engine::Image>()) {
      if (!image->enabled()) continue;
      // Both alphas have to be full: an image of alpha 1 in a group faded to 0.5 gives 0.5 and
      // hides nothing, so frames in the middle of a fade are still judged.
      if (image->color.a * engine::CanvasGroup::GroupAlpha(image->gameObject()) < 1.0f) continue;
      engine::Rect r = image->GetComponent<engine::RectTransform>()->worldRect();
      if (r.xMin() <= screen.xMin() && r.yMin() <= screen.yMin() && r.xMax() >= screen.xMax() &&
          r.yMax() >= screen.yMax())
        return true;
    }
    return false;
  }

  // Gives the exact text the level panel must carry: level number 4 becomes "LEVEL 4", while a
  // bonus level ignores its number.
  static std::string Name(const GameLevel& level) {
    return level.BonusLevel ? "BONUS LEVEL" : "LEVEL " + std::to_string(level.LevelNumber);
  }

  // Returns the first problem found, or an empty string for a whole picture. The order matters:
  // the loop over locations settles which `level` is on screen, and the title and field checks
  // after it compare against that.
  std::string Problem() const {
    std::vector<GameLocation*> locations = Drawn<GameLocation>();
    if (locations.empty()) return "no stage is drawn";
    std::shared_ptr<GameLevel> level;
    for (GameLocation* location : locations) {
      auto it = levelOf.find(location);
      if (it == levelOf.end()) return location->name() + " is drawn before its level is announced";
      // `level` is still null on the first pass, so comparison starts with the second stage.
      // Pointers are compared, so two loads of the same level number count as different levels.
      if (level && it->second != level)
        return "stages of " + Name(*level) + " and " + Name(*it->second) + " are drawn together";
      level = it->second;
    }
    for (Quillmoor::LevelPanel* panel : Drawn<Quillmoor::LevelPanel>())
      if (panel->_text && panel->_text->text != Name(*level))
        return "the title says " + panel->_text->text + " over " + Name(*level);

    // Needs a HoleController in some scene by the time a stage is drawn; an inactive one will do.
    const engine::Vector3 hole = InScenes<HoleController>().front()->HolePosition();
    std::vector<FieldShape*> shapes = Drawn<FieldShape>();
    for (FieldShape* shape : shapes) {
      const GameLocation* dressed = shape->CorrespondingLocation();
      // The lookup with find comes before at(), which would throw for a location that was never
      // announced.
      if (dressed == nullptr || levelOf.find(dressed) == levelOf.end() ||
          levelOf.at(dressed) != level)
        return "a field of another level is drawn over " + Name(*level);
      // An opening in a floor with no hole under it is a pit.
      if (shape->FloorOpen() && FlatDistance(shape->floor->position(), hole) > 0.05f)
        return "the floor of " + dressed->name() + " is open away from the hole";
    }
    // The loop above asks whether each drawn field belongs to the level; this one asks the
    // reverse, whether each drawn stage has a field, floor, walls and boxes.
    for (GameLocation* location : locations) {
      auto own = std::find_if(shapes.begin(), shapes.end(), [&](FieldShape* s) {
        return s->CorrespondingLocation() == location;
      });
      if (own == shapes.end()) return location->name() + " is drawn without its field";
      FieldShape* shape = *own;
      // May be null; `mesh` then stays null as well and the test below ends before it touches the
      // floor.
      engine::Transform* floor = shape->floor.get();
      auto* mesh = floor ? floor->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
      // The field's walls stand about 7 and 9 from its middle.
      if (mesh == nullptr || !mesh->mesh || !floor->gameObject()->activeInHierarchy() ||
          FlatDistance(floor->position(), location->transform()->position()) > 9.0f)
        return location->name() + " is drawn without its floor";
      // Any mesh renderer under the field that is not on the floor object counts as a wall, so a
      // single one passes.
      int walls = 0;
      for (engine::MeshRenderer* r :
           shape->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        if (r->gameObject() != floor->gameObject()) ++walls;
      if (walls == 0) return location->name() + " is drawn without its walls";
      if (location->Boxes().empty()) return location->name() + " is drawn without its boxes";
    }
    return "";
  }
};

// The shipped game from a first start on, every frame drawn looked at.
class LevelChangeFramesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::sdk::AdSdk::SetInstance(&ads);
    engine::SceneLoader::Reset();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(QUILLMOOR_SOURCE_DIR "/content");
    // All locations of a level share one pointer, which is what Problem compares. Assigning
    // through [] also replaces an old entry if a new location gets the address of a destroyed one.
    LevelLoader::LevelInstantiated.Join(this, [this](const std::shared_ptr<GameLevel>& level) {
      for (const auto& entry : level->Locations) check.levelOf[entry.Location()] = level;
    });
    // Drawn with no renderer: the check alone looks at each frame.
    engine::Application::Get().AddSystem(&check);
    engine::Application::Get().renderEnabled = true;
  }
  void TearDown() override {
    // The application was given a pointer to a member of this fixture, so it has to let go before
    // the fixture is destroyed. The same holds for the ad SDK instance below.
    engine::Application::Get().RemoveSystem(&check);
    TestWorld::TearDown();
    engine::sdk::AdSdk::SetInstance(nullptr);
    engine::SceneLoader::Reset();
    engine::Resources::Clear();
  }

  // Takes the first exact match, inactive objects included, and returns null when there is none.
  // Tap does not check for that, so wait for Pressable before tapping.
  static engine::GameObject* Find(const std::string& name) {
    for (engine::Transform* t : InScenes<engine::Transform>())
      if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  static bool Pressable(const std::string& name) {
    engine::GameObject* go = Find(name);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button && go->activeInHierarchy() && button->IsInteractable();
  }
  // Frames until `done`; false when `seconds` of game time pass first.
  static bool RunUntil(float seconds, const std::function<bool()>& done) {
    const float end = engine::Time::time + seconds;
    // The condition is asked before a frame runs, so one that already holds costs no frame. `done`
    // may run frames itself; the time limit is only looked at between its calls.
    while (!done()) {
      if (engine::Time::time >= end) return false;
      Frame();
    }
    return true;
  }
  // A tap on the button as a finger gives it, routed by the frame's input step.
  static void Tap(const std::string& name) {
    engine::Vector2 at = Find(name)->GetComponent<engine::RectTransform>()->worldRect().center();
    // Press and release each get a frame of their own, so the input step meets them as two
    // separate events.
    engine::Input::InjectPress(at);
    Frame();
    engine::Input::InjectRelease(at);
    Frame();
  }

  engine::sdk::FakeAdSdk ads;
  PictureCheck check;
};

TEST_F(LevelChangeFramesTest, EveryFrameShowsOneWholeLevelUnderItsOwnTitleOrIsCovered) {
  int glides = 0, levelLoads = 0;
  // A stage that starts when others of the level are already complete was reached by a glide; the
  // first stage of a level is not counted.
  GameEvents::LocationStarted.Join(this, [&](GameLocation* const&) {
    if (GameEvents::StagesComplete() > 0) ++glides;
  });
  LevelLoader::LevelLoadStarted.Join(this,
                                     [&](const std::shared_ptr<GameLevel>&) { ++levelLoads; });

  ASSERT_NE(engine::SceneLoader::LoadScene(0), nullptr);
  ASSERT_TRUE(RunUntil(2.0f, [] { return Pressable("AcceptPrivacyButton"); }));
  Tap("AcceptPrivacyButton");
  ASSERT_TRUE(
      RunUntil(5.0f, [] { return Pressable("PlayButton") && GameEvents::CurrentLocation(); }));
  Frames(30);
  Tap("PlayButton");
  ASSERT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::Gameplay);

  for (int changes = 0; changes < 3; ++changes) {
    SCOPED_TRACE("level change " + std::to_string(changes + 1));
    // Each stage won in turn; the camera glides to the next one.
    ASSERT_TRUE(RunUntil(30.0f, [&] {
      if (ScreensState::ScreenCurrent().Screen != AppScreen::Gameplay) return true;
      // Declares the current stage won without playing it. With the frame RunUntil adds after a
      // false result, each stage gets 76 frames for the move to the next.
      GameEvents::InvokeLocationComplete();
      Frames(75);
      return false;
    }));
    ASSERT_EQ(ScreensState::ScreenCurrent().Screen, AppScreen::LevelComplete);
    ASSERT_TRUE(RunUntil(10.0f, [] { return Pressable("NextButton"); }));
    // Read before the tap, because Tap itself runs two frames in which the load and the cover can
    // already begin.
    const int loadsBefore = levelLoads, coveredBefore = check.coveredFrames;
    Tap("NextButton");
    // No waiting here: the load has to start within the two frames of the tap.
    EXPECT_EQ(levelLoads, loadsBefore + 1);
    ASSERT_TRUE(RunUntil(5.0f, [] { return GameEvents::CurrentLocation() != nullptr; }));
    Frames(30);
    // A short dip: the new level shows within a few frames of the press.
    EXPECT_LE(check.coveredFrames - coveredBefore, 10);
  }

  EXPECT_GE(glides, 3);
  // The level of the first start plus one for each of the three changes.
  EXPECT_EQ(levelLoads, 4);
  // Guards against an empty pass: with nearly all frames covered, or the check not running, the
  // problem list would be empty too.
  EXPECT_GT(check.gameFrames - check.coveredFrames, 600) << "too few frames looked at";
  for (const std::string& problem : check.problems) ADD_FAILURE() << problem;
}

}  // namespace
