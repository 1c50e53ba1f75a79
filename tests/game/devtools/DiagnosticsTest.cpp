#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/DataDirectory.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/devtools/FpsCounter.h"
#include "game/devtools/GameEventsLogger.h"
#include "game/devtools/SetStarsButton.h"
#include "game/devtools/StarsCounter.h"
#include "game/devtools/TakeScreenshot.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/levels/LevelLoader.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"
#include "tests/engine/render/OffscreenTest.h"

namespace {

class DiagnosticsTest : public TestWorld {
 protected:
  // A logger on an object left inactive, as a hidden event log is.
  static GameEventsLogger* Logger(engine::Text** label, int32_t maxLines, bool active) {
    auto* go = engine::GameObject::CreateInactive("Log");
    *label = go->AddComponent<engine::Text>();
    auto* logger = go->AddComponent<GameEventsLogger>();
    logger->trainStateText = *label;
    logger->maxLines = maxLines;
    go->SetActive(active);
    return logger;
  }
};

TEST_F(DiagnosticsTest, LogReachesTheEngineLogWithOrWithoutALogger) {
  {
    engine::LogCapture log;
    GameEventsLogger::Log("2");
    EXPECT_TRUE(log.Contains("2")) << "no logger in the scene";
  }
  engine::Text* label = nullptr;
  Logger(&label, 5, true);
  engine::LogCapture log;
  GameEventsLogger::Log("1");
  EXPECT_TRUE(log.Contains("1"));
  EXPECT_EQ(label->text, "\n1") << "an empty label gives an empty first line";
}

TEST_F(DiagnosticsTest, TheLabelKeepsTheLastMaxLinesAndTheNewOne) {
  struct Case {
    int32_t maxLines;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {2, "a\nb\nc", "b\nc\nnew"},
      {0, "a\nb\nc", "new"},
      {5, "a\nb", "a\nb\nnew"},
      {-1, "a", "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxLines);
    engine::Text* label = nullptr;
    GameEventsLogger* logger = Logger(&label, c.maxLines, true);
    label->text = c.before;
    logger->AddLine("new");
    EXPECT_EQ(label->text, c.after);
    logger->trainStateText = nullptr;
    logger->AddLine("nowhere");  // no label: nothing to do
  }
}

TEST_F(DiagnosticsTest, GameEventsAreWrittenEvenWhileTheLogIsHidden) {
  engine::Text* label = nullptr;
  Logger(&label, 10, false);
  auto* stage = engine::GameObject::Create("g_arc(Clone)");
  auto* location = stage->AddComponent<GameLocation>();
  auto level = std::make_shared<GameLevel>(4, false);
  level->Locations.emplace_back(0, engine::Ref<GameLocation>(location));
  level->Locations.emplace_back(1, engine::Ref<GameLocation>(location));
  LevelLoader::LevelInstantiated.Raise(level);
  GameEvents::LocationStarted.Raise(location);
  GameEvents::LocationComplete.Raise(location);
  GameEvents::LocationFailed.Raise(location);
  GameEvents::LevelComplete.Raise(level);
  GameEvents::LevelComplete.Raise(std::make_shared<GameLevel>(5, true));
  EXPECT_EQ(label->text,
            "\nLevel instantiated 4, Stages 2\nStage started g_arc(Clone)\nStage Complete\n"
            "Stage failed\nLevel 4 complete, BonusFalse\nLevel 5 complete, BonusTrue");
  engine::LogCapture log;
  GameEvents::LocationComplete.Raise(location);
  EXPECT_FALSE(log.Contains("Stage Complete")) << "event lines stay on the label";
}

TEST_F(DiagnosticsTest, FpsCounterShowsBothWindowsEveryThirdFrame) {
  auto* go = engine::GameObject::CreateInactive("Fps");
  auto* text = go->AddComponent<engine::Text>();
  auto* fps = go->AddComponent<FpsCounter>();
  fps->counter = text;
  go->SetActive(true);
  engine::Application::Get().RunFrame(0.02f);
  EXPECT_EQ(text->text, "50(50)");
  // A slow frame shows in the short window at once, but only on the next refresh.
  engine::Time::timeScale = 0.0f;  // real frame time counts, not game time
  engine::Application::Get().RunFrame(0.1f);
  engine::Application::Get().RunFrame(0.02f);
  EXPECT_EQ(text->text, "50(50)");
  engine::Application::Get().RunFrame(0.02f);
  // short: 4 frames in 0.16 s; long: the same four.
  EXPECT_EQ(text->text, "25(25)");
  for (int i = 0; i < 3; ++i) engine::Application::Get().RunFrame(0.02f);
  EXPECT_EQ(text->text, "50(32)") << "short: the last five frames; long: all seven (0.22 s)";

  struct Case {
    double fps;
    const char* shown;
  };
  for (const Case& c : {Case{0.4, ""}, Case{0.5, "1"}, Case{59.6, "60"}, Case{1.0 / 0.0, ""}})
    EXPECT_EQ(FpsCounter::Format(c.fps), c.shown) << c.fps;
}

TEST_F(DiagnosticsTest, StarsCounterFollowsChangesOnlyWhileEnabled) {
  PlayerInfoPrefs::Stars().SetValue(3);
  auto* go = engine::GameObject::CreateInactive("Stars");
  auto* text = go->AddComponent<engine::Text>();
  go->AddComponent<DevTools::StarsCounter>()->_text = text;
  go->SetActive(true);
  EXPECT_EQ(text->text, "") << "not set when enabled";
  PlayerInfoPrefs::Stars().SetValue(12);
  EXPECT_EQ(text->text, "Stars: 12");
  go->SetActive(false);
  PlayerInfoPrefs::Stars().SetValue(4);
  EXPECT_EQ(text->text, "Stars: 12");
  go->SetActive(true);
  PlayerInfoPrefs::Stars().SetValue(5);
  EXPECT_EQ(text->text, "Stars: 5");
}

// The button stores what it reads; the stored stars themselves never go below 0.
TEST_F(DiagnosticsTest, SetStarsStoresWholeNumbers) {
  struct Case {
    const char* field;
    int32_t stored;
  };
  const Case cases[] = {
      {"", 7},
      {"-5", 0},
      {"+12", 12},
      {"0", 0},
      {"abc", 7},
      {"12x", 7},
      {" 3", 7},
      {"+-5", 7},
      {"1.5", 7},
      {"99999999999", 7},
      {"2147483647", 2147483647},
  };
  auto* go = engine::GameObject::Create("SetStars");
  auto* text = go->AddComponent<engine::Text>();
  auto* button = go->AddComponent<DevTools::SetStarsButton>();
  button->_text = text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    PlayerInfoPrefs::Stars().SetValue(7);
    text->text = c.field;
    button->OnClick();
    EXPECT_EQ(PlayerInfoPrefs::Stars().Value(), c.stored);
  }
}

TEST_F(DiagnosticsTest, ScreenshotsWithoutDrawingOrDataDirectoryAreSkippedWithOneWarning) {
  engine::GameObject::Create("Shots")->AddComponent<TakeScreenshot>();
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    engine::Input::InjectPress({10, 10});
    Frame();
    engine::Input::InjectRelease();
    Frame();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(TakeScreenshot::FilePath(), "");
}

class ScreenshotTest : public OffscreenTest {};

TEST_F(ScreenshotTest, EveryPressWritesTheScreenToTheDataDirectory) {
  TempDir dir;
  engine::DataDirectory::SetCurrent(dir.path());
  engine::Input::Reset();
  engine::GameObject::Create("Shots")->AddComponent<TakeScreenshot>();
  const std::string file = dir / "Splash270x480.png";
  EXPECT_EQ(TakeScreenshot::FilePath(), file);
  for (int press = 0; press < 2; ++press) {
    std::filesystem::remove(file);
    engine::Input::InjectPress({10, 10});
    Frame();
    Frame();
    EXPECT_TRUE(std::filesystem::exists(file)) << "press " << press;
    engine::Input::InjectRelease();
    Frame();
  }
  std::filesystem::remove(file);
  Frame();
  EXPECT_FALSE(std::filesystem::exists(file)) << "held, not pressed again";
  engine::DataDirectory::SetCurrent({});
  engine::Input::Reset();
}

}  // namespace
