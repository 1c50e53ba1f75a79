#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class SafeAreaTest : public ::testing::Test {
 protected:
  void TearDown() override {
    World::Get().Reset();
    SafeArea::Reset();
    Screen::Reset();
  }
};

TEST_F(SafeAreaTest, AWindowWiderThanAllowedIsPillarboxedAndATallerOneIsNot) {
  SafeArea::SetMaxAspect(9.0f / 16.0f);
  struct Case {
    int w, h;
    Rect view;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},    // just the aspect
      {360, 800, {0, 0, 360, 800}},    // a taller phone fills the window
      {960, 540, {328, 0, 304, 540}},  // landscape: centred, whole pixels
      {700, 700, {153, 0, 394, 700}},  // square
      {1081, 10, {537, 0, 6, 10}},     // a sliver still has a width
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    EXPECT_EQ(SafeArea::ViewArea(), c.view) << c.w << "x" << c.h;
  }
  SafeArea::SetMaxAspect(0.0f);
  Screen::SetSize(960, 540);
  EXPECT_EQ(SafeArea::ViewArea(), (Rect{0, 0, 960, 540})) << "no limit, no bars";
}

TEST_F(SafeAreaTest, TheContentAreaLeavesTheWidestStripOfEachEdgeAndFollowsItsSources) {
  Screen::SetSize(540, 960);
  int banner = SafeArea::AddInsets([](Rect view) {
    return SafeArea::Insets{0.0f, view.width * 0.14f};  // 75.6: a whole pixel more
  });
  int notch = SafeArea::AddInsets([](Rect) { return SafeArea::Insets{40.0f, 30.0f}; });
  EXPECT_EQ(SafeArea::ContentArea(), (Rect{0, 76, 540, 960 - 76 - 40}));
  SafeArea::RemoveInsets(banner);
  EXPECT_EQ(SafeArea::ContentArea(), (Rect{0, 30, 540, 890}));
  SafeArea::RemoveInsets(notch);
  EXPECT_EQ(SafeArea::ContentArea(), SafeArea::ViewArea());

  // Strips that would swallow the view, or are no numbers, leave a usable area.
  SafeArea::AddInsets([](Rect) { return SafeArea::Insets{5000.0f, 5000.0f}; });
  SafeArea::AddInsets([](Rect) { return SafeArea::Insets{NAN, -20.0f}; });
  Rect left = SafeArea::ContentArea();
  EXPECT_GE(left.height, 0.0f);
  EXPECT_GE(left.y, 0.0f);
  EXPECT_LE(left.yMax(), 960.0f);
}

TEST_F(SafeAreaTest, TheScreensInsetsAreKeptClearAndTheStripsStackInsideThem) {
  struct Case {
    const char* what;
    int w, h;
    float maxAspect;
    SafeArea::Insets screen;
    Rect unobscured;
  } cases[] = {
      {"a notch and a home bar", 1170, 2532, 0.0f, {141, 102, 0, 0}, {0, 102, 1170, 2532 - 243}},
      {"fractions round inwards", 1170, 2532, 0.0f, {140.4f, 0, 0.5f, 3}, {1, 0, 1166, 2391}},
      // Bars as wide as a side's inset already clear it; a narrower bar clears part.
      {"beside the view's bars", 960, 540, 9.0f / 16.0f, {0, 0, 300, 400}, {328, 0, 232, 540}},
      {"no numbers count as none", 540, 960, 0.0f, {NAN, -5, INFINITY, 0}, {0, 0, 540, 960}},
      {"too wide leaves a sliver", 540, 960, 0.0f, {900, 900, 0, 0}, {0, 900, 540, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(c.w, c.h);
    SafeArea::SetMaxAspect(c.maxAspect);
    SafeArea::SetScreenInsets(c.screen);
    EXPECT_EQ(SafeArea::UnobscuredArea(), c.unobscured);
    EXPECT_EQ(SafeArea::ContentArea(), c.unobscured) << "no strips: all of it";
  }

  Screen::SetSize(1170, 2532);
  SafeArea::SetMaxAspect(0.0f);
  SafeArea::SetScreenInsets({141, 102, 0, 0});
  Rect seen;
  SafeArea::AddInsets([&](Rect area) {
    seen = area;
    return SafeArea::Insets{0, 164};
  });
  EXPECT_EQ(SafeArea::ContentArea(), (Rect{0, 102 + 164, 1170, 2532 - 141 - 102 - 164}));
  EXPECT_EQ(seen, SafeArea::UnobscuredArea()) << "a strip is sized by what it may use";
  SafeArea::SetScreenInsets({});
  EXPECT_EQ(SafeArea::ContentArea(), (Rect{0, 164, 1170, 2532 - 164})) << "the insets follow";
}

TEST_F(SafeAreaTest, ACanvasCoversTheContentAreaAndRefitsWhenItChanges) {
  Screen::SetSize(960, 540);
  SafeArea::SetMaxAspect(9.0f / 16.0f);
  float bottom = 0.0f;
  SafeArea::AddInsets([&](Rect) { return SafeArea::Insets{0.0f, bottom}; });
  auto* go = GameObject::Create("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  auto* child = GameObject::Create("Full");
  child->transform()->SetParent(go->transform(), false);
  auto* full = child->AddComponent<RectTransform>();
  full->Stretch();
  Canvas::RefreshAll();
  auto near = [](Rect a, Rect b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f &&
           std::abs(a.width - b.width) < 0.01f && std::abs(a.height - b.height) < 0.01f;
  };
  EXPECT_TRUE(near(full->worldRect(), SafeArea::ContentArea()));
  bottom = 60.0f;
  Canvas::RefreshAll();
  EXPECT_TRUE(near(full->worldRect(), (Rect{328, 60, 304, 480})));
  EXPECT_GT(canvas->scaleFactor(), 0.0f);
}

}  // namespace
