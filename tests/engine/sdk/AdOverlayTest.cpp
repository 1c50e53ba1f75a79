#include <gtest/gtest.h>

#include "engine/core/SafeArea.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/SimulatedAdSdk.h"

using namespace engine;
using namespace engine::sdk;

namespace {

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() : sdk(AdNetworkMode::Fast, SimulatedAdSdk::ClockSource::Driven), overlay(sdk) {
    Input::Reset();
    Input::SetCapture(&overlay);
    Screen::Reset();
    sdk.Init("key", {AdUnit::Interstitial, AdUnit::Banner});
    sdk.LoadInterstitial();
    sdk.AdvanceClock(1.0);
  }
  ~AdOverlayTest() override { Input::Reset(); }

  static void Tap(Vector2 at) {
    Input::InjectPress(at);
    Input::InjectRelease(at);
    Input::BeginFrame();
  }

  SimulatedAdSdk sdk;
  AdOverlay overlay;
};

TEST_F(AdOverlayTest, WhileUpTheAdTakesThePointerAndItsButtonClosesIt) {
  const Vector2 field{540, 900};
  const Vector2 close = AdOverlay::CloseButtonRect().center();
  sdk.ShowInterstitial();
  ASSERT_TRUE(overlay.Capturing());

  Tap(field);
  EXPECT_TRUE(Input::frameEvents().empty()) << "the game sees nothing under the ad";
  EXPECT_FALSE(Input::GetPointerDown());
  Tap(close);  // the countdown still runs: no button yet
  EXPECT_TRUE(overlay.Capturing());

  sdk.AdvanceClock(2.0);
  Input::InjectPress(field);  // a press that starts elsewhere does not close it
  Input::InjectMove(close);
  Input::InjectRelease(close);
  Input::BeginFrame();
  EXPECT_TRUE(overlay.Capturing());
  Tap(close);
  EXPECT_FALSE(overlay.Capturing());

  Tap(field);
  EXPECT_EQ(Input::frameEvents().size(), 2u) << "the game has the pointer back";
}

TEST_F(AdOverlayTest, APressTheGameHoldsWhenTheAdComesUpIsTheGamesToItsRelease) {
  Input::InjectPress({100, 100});
  Input::BeginFrame();
  ASSERT_TRUE(Input::GetPointer());
  sdk.ShowInterstitial();
  Input::InjectMove({120, 100});
  Input::InjectRelease({120, 100});
  Input::BeginFrame();
  EXPECT_EQ(Input::frameEvents().size(), 2u);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  Tap({100, 100});
  EXPECT_TRUE(Input::frameEvents().empty()) << "the next press is the ad's";
}

TEST_F(AdOverlayTest, PaintsTheAdOverTheGameAndTheBanner) {
  CanvasDrawList list;
  overlay.Paint(list);
  EXPECT_TRUE(list.empty()) << "nothing up, nothing drawn";
  sdk.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  sdk.AdvanceClock(2.0);
  overlay.Paint(list);
  EXPECT_FALSE(list.empty());
  list.Clear();
  sdk.ShowInterstitial();
  overlay.Paint(list);
  EXPECT_FALSE(list.empty());
}

TEST(AdOverlayLayout, TheCloseButtonSitsInTheTopRightCornerOnScreen) {
  Screen::Reset();
  Rect button = AdOverlay::CloseButtonRect();
  EXPECT_GT(button.x, Screen::width() / 2.0f);
  EXPECT_GT(button.y, Screen::height() / 2.0f);
  EXPECT_LE(button.xMax(), static_cast<float>(Screen::width()));
  EXPECT_LE(button.yMax(), static_cast<float>(Screen::height()));
  Rect banner = AdOverlay::BannerRect(true);
  EXPECT_EQ(banner.y, 0.0f);
  EXPECT_EQ(banner.width, static_cast<float>(Screen::width()));
}

}  // namespace

namespace {

TEST(AdOverlayLayout, ABannerAskedForKeepsItsStripOutOfTheContentAreaBeforeItArrives) {
  Screen::SetSize(960, 540);
  SafeArea::SetMaxAspect(9.0f / 16.0f);
  {
    SimulatedAdSdk sdk(AdNetworkMode::Fill, SimulatedAdSdk::ClockSource::Driven);
    AdOverlay overlay(sdk);
    EXPECT_EQ(SafeArea::ContentArea(), SafeArea::ViewArea()) << "no banner asked for";
    EXPECT_EQ(overlay.ReservedBannerRect().height, 0.0f);
    sdk.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    ASSERT_FALSE(sdk.BannerShown());
    Rect banner = overlay.ReservedBannerRect();
    EXPECT_EQ(banner, AdOverlay::BannerRect(true));
    EXPECT_EQ(banner.x, SafeArea::ViewArea().x) << "across the view, not the bars";
    EXPECT_EQ(banner.width, SafeArea::ViewArea().width);
    Rect content = SafeArea::ContentArea();
    EXPECT_GE(content.yMin(), banner.yMax());
    EXPECT_EQ(content.yMax(), SafeArea::ViewArea().yMax());
  }
  EXPECT_EQ(SafeArea::ContentArea(), SafeArea::ViewArea()) << "the overlay gone, its strip too";
  {
    SimulatedAdSdk sdk(AdNetworkMode::NoFill, SimulatedAdSdk::ClockSource::Driven);
    AdOverlay overlay(sdk);
    sdk.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    EXPECT_EQ(SafeArea::ContentArea(), SafeArea::ViewArea()) << "a network without banners";
  }
  SafeArea::Reset();
  Screen::Reset();
}

TEST(AdOverlayLayout, TheBannerAndTheCloseButtonKeepOutOfTheScreensInsets) {
  Screen::SetSize(1170, 2532);
  SafeArea::SetScreenInsets({141, 102, 0, 30});
  for (BannerPosition at : {BannerPosition::Bottom, BannerPosition::Top}) {
    SimulatedAdSdk sdk(AdNetworkMode::Fill, SimulatedAdSdk::ClockSource::Driven);
    AdOverlay overlay(sdk);
    sdk.LoadBanner(BannerSize::Standard, at);
    const Rect banner = overlay.ReservedBannerRect();
    const Rect content = SafeArea::ContentArea();
    if (at == BannerPosition::Bottom) {
      EXPECT_EQ(banner.yMin(), 102.0f) << "on the home bar's strip, not under it";
      EXPECT_GE(content.yMin(), banner.yMax());
      EXPECT_LT(content.yMin(), banner.yMax() + 1.0f);
      EXPECT_EQ(content.yMax(), 2532.0f - 141.0f);
    } else {
      EXPECT_EQ(banner.yMax(), 2532.0f - 141.0f) << "below the notch";
      EXPECT_LE(content.yMax(), banner.yMin());
      EXPECT_GT(content.yMax(), banner.yMin() - 1.0f);
      EXPECT_EQ(content.yMin(), 102.0f);
    }
    EXPECT_EQ(banner.xMax(), 1170.0f - 30.0f);
  }
  const Rect close = AdOverlay::CloseButtonRect();
  EXPECT_LE(close.yMax(), 2532.0f - 141.0f);
  EXPECT_LE(close.xMax(), 1170.0f - 30.0f);
  SafeArea::Reset();
  Screen::Reset();
}

}  // namespace
