#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/sdk/AnalyticsValue.h"
#include "engine/sdk/UserProfile.h"

class GameLevel;
class GameLocation;

// Reports what happens in play to the two analytics services and keeps the player's user
// properties current there.
class AnalyticsAdapter : public engine::Component {
 public:
  // Where an advertisement is asked for; the names are sent as they stand.
  enum class AdPlacement : int32_t {
    WinNextLevel = 0,
    WinX2 = 1,
    WinOpenGift = 2,
    ChestGetKeys = 3,
    ChestCollect = 4,
    StageComplete = 5,
    LevelComplete = 6,
    SkipStage = 7,
    DefeatNoThanks = 8,
    DefeatReplay = 9,
    DefeatContinue = 10,
    MainGetStars = 11,
    ShopGetStars = 12,
    ShopUnlockSkin = 13,
    Start = 14,
    BackToHome = 15,
  };

  static constexpr const char* EVENT_COMPLETE_LEVEL = "Complete Level";
  static constexpr const char* EVENT_COMPLETE_BONUS_LEVEL = "Complete Bonus Level";
  static constexpr const char* EVENT_COMPLETE_STAGE = "Complete Stage";
  static constexpr const char* EVENT_FAIL_STAGE = "Fail Stage";
  static constexpr const char* EVENT_ADS = "Show Ads";
  static constexpr const char* EVENT_START = "Start App";
  static constexpr const char* EVENT_CLOSE = "Close App";
  static constexpr const char* EVENT_VIBRO = "Vibro";
  static constexpr const char* PARAM_GAMEPLAY = "Gameplay Type";
  static constexpr const char* PARAM_LEVEL = "Completed Level";
  static constexpr const char* PARAM_VIBRO = "Vibro";

  static void LogEventRewardedShowed(AdPlacement placement);
  static void LogEventInterstitialShowed(AdPlacement placement);
  // The placement's name, or its number when it has none.
  static std::string PlacementName(AdPlacement placement);

  // Every event sent, after it went out; the run report counts them.
  static inline engine::StaticEvent<std::string> EventSent;

  int32_t attemptsTracker = 0;

  void Start() override;

 private:
  static void LogEvent(const std::string& eventId,
                       const std::optional<engine::sdk::AnalyticsProperties>& properties,
                       bool toServiceM, bool toServiceA);
  static void LogAdShowed(const char* type, AdPlacement placement);
  void SetPropertyInt(const std::string& id, int32_t value, bool reportMetrica);
  void SetPropertyBool(const std::string& id, bool value, bool reportMetrica);
  void SetPropertyString(const std::string& id, const std::string& value, bool reportMetrica);
  void ReportProfile(bool reportMetrica);

  engine::Routine FirstFrame();

  void Advertising_BannerPresented();
  void GameEvents_HoleLaunched();
  void GameEvents_LocationStarted(GameLocation* const& location);
  void GameEvents_LevelComplete(const std::shared_ptr<GameLevel>& level);
  void GameEvents_LocationComplete(GameLocation* const& location);
  void GameEvents_LocationFailed(GameLocation* const& location);
  void VibrationSetting_Changed(const int32_t& value);
  void LevelComplete_Changed(const int32_t& value);
  void OnApplicationPause(const bool& paused);

  engine::sdk::UserProfile profile;
};
