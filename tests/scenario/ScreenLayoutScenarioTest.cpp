/*
 * Brings up the game's screens one after another at several window sizes and collects every
 * readable text or button that is badly placed. Check is the centre: it lets a screen settle,
 * compares its graphics with the ad banner and the visible area, then runs the checks for
 * colliding texts and buttons. Findings gather in `faults` and fail the test only at its end, so
 * one run reports all screens. Saved progress and keys are set before a win screen opens, since
 * they decide which offer it shows.
 */
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/SafeArea.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/SimulatedAdSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HoleController.h"
#include "game/levels/GameLevel.h"
#include "game/sequences/AcceptPrivacyPolicyButton.h"
#include "game/ui/chest/ChestController.h"
#include "game/ui/chest/IChestItem.h"
#include "game/ui/chest/WinScreenOpenChestRoom.h"
#include "scenario/GameScenario.h"

namespace {

using engine::Rect;

// The comparisons are strict, so rectangles that only share an edge, such as 0 to 10 and 10 to 20,
// do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 1.0f;  // rounding of the scaled layout
  return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Where a text's letters are drawn, as the painter lays them out, a little inside the line box
// (its leading is no ink).
Rect InkRect(const engine::Text& text) {
  static std::shared_ptr<engine::Font> font = engine::Font::Default();
  const Rect r = text.rectTransform()->worldRect();
  // The size on screen includes the object's scale: a font size of 40 at scale 0.5 is measured as
  // 20.
  const float size = static_cast<float>(text.fontSize) * text.transform()->lossyScale().x;
  if (!font || size <= 0) return {};
  const engine::Vector2 block = engine::TextLayout::Measure(*font, text.text, size, r.width);
  // Alignments count row by row from the upper left, three to a row: 5 gives column 2 and row 1,
  // which is right-aligned at middle height.
  const int a = static_cast<int>(text.alignment), column = a % 3, row = a / 3;
  const float x = column == 0   ? r.xMin()
                  : column == 1 ? r.center().x - block.x * 0.5f
                                : r.xMax() - block.x;
  const float top = row == 0   ? r.yMax()
                    : row == 1 ? r.center().y + block.y * 0.5f
                               : r.yMin() + block.y;
  // With a size of 40, 6 is cut from the top and 6 from the bottom, so a block 48 high leaves 36
  // of ink. The max below keeps a very low block from getting a negative height.
  const float inset = size * 0.15f;
  return {x, top - block.y + inset, block.x, std::max(0.0f, block.y - 2 * inset)};
}

// Exact, without the slack that Inside allows.
bool Contains(const Rect& outer, const Rect& inner) {
  return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() &&
         inner.yMin() >= outer.yMin() && inner.yMax() <= outer.yMax();
}

// True when either object lies below the other. A label drawn on its own button overlaps it by
// design, so the overlap checks pass over such pairs.
bool Related(const engine::GameObject* a, const engine::GameObject* b) {
  return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

struct WindowSize {
  int width, height;
};

// Every screen of the shipped scene at one window size, with the banner asked for: nothing a
// player must read or press may sit under it or off the part of the window the game shows.
class ScreenLayoutScenario : public GameScenario, public ::testing::WithParamInterface<WindowSize> {
 protected:
  // Window size and aspect limit are set before a test loads its scene, so the screens are laid
  // out for them from the start.
  void SetUp() override {
    GameScenario::SetUp();
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    engine::SafeArea::SetMaxAspect(GameSession::kPlayAspect);
    sdk.LoadBanner(engine::sdk::BannerSize::Standard, engine::sdk::BannerPosition::Bottom);
  }

  std::string Size() const {
    return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  }

  // Everything a player must see or press on the screens up now, checked after `seconds` of
  // entrances and reveals.
  void Check(const std::string& screen, float seconds = 3.0f) {
    // Counts game time, so the wait follows the frames run here and not the speed of the machine.
    const float until = engine::Time::time + seconds;
    while (engine::Time::time < until) Frame();
    // Lets the long test prove at its end that it went through all its screens.
    ++checked;
    const Rect banner = overlay.ReservedBannerRect();
    const Rect view = engine::SafeArea::ViewArea();
    // Without a banner on screen the comparison below would pass for nothing. A failure here
    // leaves only Check, and the test goes on to the next screen.
    ASSERT_GT(banner.height, 0.0f);
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases())
      for (engine::Graphic* g : canvas->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
        // Graphics faded below an alpha of 0.05 count as invisible.
        if (!g->isActiveAndEnabled() || g->DrawColor().a < 0.05f || !g->rectTransform()) continue;
        auto* text = dynamic_cast<engine::Text*>(g);
        auto* button = g->GetComponent<engine::Button>();
        // Plain pictures are left out: only a text with content, or the graphic on the same object
        // as a working button, has to stay clear.
        const bool mustSee =
            (text && !text->text.empty()) || (button && button->isActiveAndEnabled());
        if (!mustSee) continue;
        const Rect r = g->rectTransform()->worldRect();
        // Parked off screen until it slides in.
        if (!Overlap(r, view)) continue;
        std::string what = screen + ": " + g->gameObject()->name() +
                           (text ? " \"" + text->text + "\"" : std::string(" (button)"));
        // At most one fault is noted for a graphic, and the banner is tested first.
        if (Overlap(r, banner))
          faults.push_back(what + " is under the banner");
        else if (!Inside(r, engine::SafeArea::ContentArea()))
          faults.push_back(what + " leaves the part of the window the game shows");
      }
    CheckTextsRunIntoNothing(screen);
    CheckButtonsApart(screen);
  }

  // Two buttons that overlap leave the player unsure which one a press on the overlap takes.
  void CheckButtonsApart(const std::string& screen) {
    std::vector<engine::Button*> buttons;
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases())
      for (engine::Button* b : canvas->gameObject()->GetComponentsInChildren<engine::Button>())
        if (b->isActiveAndEnabled() && b->GetComponent<engine::RectTransform>() &&
            Overlap(b->GetComponent<engine::RectTransform>()->worldRect(),
                    engine::SafeArea::ViewArea()))
          buttons.push_back(b);
    // Starting j after i visits each pair once and never compares a button with itself.
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        if (Related(buttons[i]->gameObject(), buttons[j]->gameObject())) continue;
        if (Overlap(buttons[i]->GetComponent<engine::RectTransform>()->worldRect(),
                    buttons[j]->GetComponent<engine::RectTransform>()->worldRect()))
          faults.push_back(screen + ": " + buttons[i]->gameObject()->name() + " overlaps " +
                           buttons[j]->gameObject()->name());
      }
  }

  // A text's letters overlap no other text's and no picture laid beside it; a picture behind
  // the whole text is its background.
  void CheckTextsRunIntoNothing(const std::string& screen) {
    // In the order they are painted: later ones over earlier ones.
    std::vector<engine::Graphic*> drawn;
    std::vector<engine::Canvas*> canvases = engine::Canvas::ActiveCanvases();
    // The list of canvases starts with the topmost, so walking it backwards puts the bottom canvas
    // first, as painting does. The search for covering pictures below relies on this order.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
      for (engine::Graphic* g : (*c)->gameObject()->GetComponentsInChildren<engine::Graphic>())
        if (g->isActiveAndEnabled() && g->DrawColor().a >= 0.3f && g->rectTransform())
          drawn.push_back(g);
    for (size_t i = 0; i < drawn.size(); ++i) {
      auto* text = dynamic_cast<engine::Text*>(drawn[i]);
      if (!text || text->text.empty()) continue;
      const Rect ink = InkRect(*text);
      // A text under a picture painted over all of it (a closed chest's lid) is not seen.
      bool covered = false;
      // Only graphics later in the list are painted over this text. One nearly opaque picture that
      // holds all of the ink is enough, so the search stops there.
      for (size_t j = i + 1; j < drawn.size() && !covered; ++j)
        covered = dynamic_cast<engine::Image*>(drawn[j]) && drawn[j]->DrawColor().a >= 0.9f &&
                  Contains(drawn[j]->rectTransform()->worldRect(), ink);
      if (covered) continue;
      // Goes through the whole list, not only the later entries, because a collision counts
      // whichever of the two is painted on top. Two visible texts that collide are therefore
      // reported once from each side.
      for (engine::Graphic* other : drawn) {
        if (other == text || Related(text->gameObject(), other->gameObject())) continue;
        auto* otherText = dynamic_cast<engine::Text*>(other);
        auto* image = dynamic_cast<engine::Image*>(other);
        Rect r;
        // Another text counts by its ink, a picture by its full rectangle. Empty texts and images
        // without a sprite are passed over.
        if (otherText && !otherText->text.empty()) {
          r = InkRect(*otherText);
        } else if (image && image->sprite) {
          r = image->rectTransform()->worldRect();
          if (Contains(r, ink)) continue;
        } else {
          continue;
        }
        if (Overlap(ink, r))
          faults.push_back(screen + ": \"" + text->text + "\" runs into " +
                           other->gameObject()->name());
      }
    }
  }

  // Returns to the main screen first so that play and the win screen are entered afresh. Set
  // LevelComplete or Keys before calling this to choose which offer the win screen shows.
  void OpenWinScreen() {
    ScreensState::PopScreenUntil(AppScreen::Main, true);
    ScreensState::PushScreen(AppScreen::Gameplay, true, false);
    ScreensState::PushScreen(AppScreen::LevelComplete, true, false);
  }

  // Looks only in the active scene and passes over components that are disabled or on inactive
  // objects; null when none is left.
  template <class T>
  static T* FindActive() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      for (T* found : root->GetComponentsInChildren<T>())
        if (found->isActiveAndEnabled()) return found;
    return nullptr;
  }

  // A finger on the centre of `rect`.
  void Tap(const engine::RectTransform& rect) {
    engine::Vector2 at = rect.worldRect().center();
    engine::Input::InjectPress(at);
    Frame();
    engine::Input::InjectRelease(at);
    // Ten frames let the press take effect before the caller looks at the scene again; the chest
    // loop depends on that.
    Frames(10);
  }

  // Has to stay declared before `overlay`, which is built from it: members are constructed in the
  // order of declaration and destroyed in reverse.
  engine::sdk::SimulatedAdSdk sdk{engine::sdk::AdNetworkMode::Fill,
                                  engine::sdk::SimulatedAdSdk::ClockSource::Driven};
  engine::sdk::AdOverlay overlay{sdk};
  std::vector<std::string> faults;
  int checked = 0;
};

TEST_P(ScreenLayoutScenario, NoButtonOrTextOfAnyScreenIsUnderTheBannerOrOffTheView) {
  PlayerInfoPrefs::LevelComplete().SetValue(0);
  ASSERT_NE(engine::SceneLoader::LoadScene("Game"), nullptr);
  ASSERT_TRUE(PlayUntil(5.0f, [] { return GameEvents::CurrentLocation() != nullptr; }));

  Check("main screen");
  // The field shows on the main screen: the hole is in view and under no panel.
  auto* hole = FindOne<HoleController>();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(hole, nullptr);
  ASSERT_NE(camera, nullptr);
  // Projects the hole into window coordinates, the same space as the rectangles it is tested
  // against here and in the loop below.
  engine::Vector3 p = camera->WorldToScreenPoint(hole->HolePosition());
  EXPECT_TRUE(engine::SafeArea::ContentArea().Contains({p.x, p.y})) << Size();
  for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases())
    for (engine::Image* image : canvas->gameObject()->GetComponentsInChildren<engine::Image>())
      if (image->isActiveAndEnabled() && image->DrawColor().a >= 0.5f &&
          image->rectTransform()->worldRect().Contains({p.x, p.y}))
        ADD_FAILURE() << Size() << ": " << image->gameObject()->name() << " covers the hole";

  ScreensState::PushScreen(AppScreen::Gameplay, true, false);
  Check("stage", 11.0f);  // the skip offer slides in after ten seconds
  ScreensState::PushScreen(AppScreen::LevelFailed, true, false);
  Check("defeat screen", 1.0f);
  ScreensState::PopScreenUntil(AppScreen::Main, true);
  Check("main screen again");
  ScreensState::PushScreen(AppScreen::Shop, true, false);
  Check("store");

  OpenWinScreen();
  Check("win screen with a gift");
  auto config = Config();
  // Finds the first level that a bonus level follows and stores it as the last one completed. If
  // none below 100 has one, progress stays as it was and the search for the bonus button fails the
  // test.
  for (int32_t n = 1; n < 100; ++n)
    if (config->BonusAfterLevel(n)) {
      PlayerInfoPrefs::LevelComplete().SetValue(n);
      break;
    }
  OpenWinScreen();
  Check("win screen with a bonus level");
  engine::Vector2 play;
  // Fills `play` with the point to press when the button is found.
  ASSERT_TRUE(AutoplayBot::FindButton("BonusLevelButton", play)) << Size();
  engine::Input::InjectPress(play);
  Frame();
  engine::Input::InjectRelease(play);
  // Waits for both the bonus level and a current stage, so that Check does not start in the middle
  // of the level change.
  ASSERT_TRUE(PlayUntil(5.0f, [] {
    return GameEvents::CurrentLevel() && GameEvents::CurrentLevel()->BonusLevel &&
           GameEvents::CurrentLocation();
  })) << Size();
  Check("bonus stage");

  // Matches the three taps in the chest loop below, one key for each.
  PlayerInfoPrefs::Keys().SetValue(3);
  OpenWinScreen();
  Check("win screen with the chest room");
  auto* offer = FindActive<Chest::WinScreenOpenChestRoom>();
  ASSERT_NE(offer, nullptr) << Size();
  offer->OnClick();
  Check("chest room");
  auto* room = FindActive<Chest::ChestController>();
  ASSERT_NE(room, nullptr);
  // Each round taps the first chest that is still locked; the break leaves only the inner loop. A
  // chest has to be unlocked by the end of Tap, or the next round would pick it again.
  for (int key = 0; key < 3; ++key)
    for (Chest::IChestItem* chest : room->ChestItems())
      if (chest->IsLocked()) {
        Tap(*chest->Owner()->GetComponent<engine::RectTransform>());
        break;
      }
  Check("chest room, keys spent", 4.0f);  // the way out shows after a pause

  std::ostringstream all;
  for (const std::string& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << Size() << ":" << all.str();
  // One for each Check call above. Adding or removing a screen means changing this number.
  EXPECT_EQ(checked, 11);
}

// Starts from the loading scene, where the privacy panel waits for an answer. The text check
// inside Check does the real work: a title that reaches partly into a panel picture is noted as
// running into it.
TEST_P(ScreenLayoutScenario, TheFirstStartsPrivacyPanelStandsClearOfTheTitle) {
  ASSERT_NE(engine::SceneLoader::LoadScene("Loading"), nullptr);
  ASSERT_TRUE(PlayUntil(3.0f, [] {
    auto* accept = FindOne<Quillmoor::AcceptPrivacyPolicyButton>();
    return accept && accept->isActiveAndEnabled();
  })) << "the panel holds the first start";
  Check("privacy panel", 1.0f);
  std::ostringstream all;
  for (const std::string& f : faults) all << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << Size() << ":" << all.str();
}

// The first two sizes share the 9:16 shape at different scales, which brings out rounding and
// scaling faults; the third turns the window on its side.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenLayoutScenario,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{360, 640},
                                           WindowSize{960, 540}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the size
                           // is joined with an "x", as in 540x960.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
