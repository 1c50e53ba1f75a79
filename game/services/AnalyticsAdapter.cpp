#include "game/services/AnalyticsAdapter.h"

#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/loop/ApplicationPause.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/sdk/ServiceA.h"
#include "engine/sdk/ServiceM.h"
#include "engine/sdk/UserProfileUpdate.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/GameLevel.h"
#include "game/services/Advertising.h"

using engine::sdk::AnalyticsProperties;
using engine::sdk::ServiceA;
using engine::sdk::ServiceM;
using engine::sdk::UserProfileUpdate;

std::string AnalyticsAdapter::PlacementName(AdPlacement placement) {
  const engine::EnumInfo* info = engine::TypeRegistry::Get().FindEnum(typeid(AdPlacement));
  if (info)
    if (const auto* entry = info->FindValue(static_cast<int64_t>(placement))) return entry->first;
  return std::to_string(static_cast<int32_t>(placement));
}

void AnalyticsAdapter::LogEvent(const std::string& eventId,
                                const std::optional<AnalyticsProperties>& properties,
                                bool toServiceM, bool toServiceA) {
  if (properties) {
    if (toServiceA) ServiceA::Instance().LogEvent(eventId, *properties);
    if (toServiceM) ServiceM::Instance().ReportEvent(eventId, *properties);
  } else {
    if (toServiceA) ServiceA::Instance().LogEvent(eventId);
    if (toServiceM) ServiceM::Instance().ReportEvent(eventId);
  }
  EventSent.Raise(eventId);
}

void AnalyticsAdapter::LogAdShowed(const char* type, AdPlacement placement) {
  LogEvent(EVENT_ADS,
           AnalyticsProperties{{"type", std::string(type)}, {"place", PlacementName(placement)}},
           true, true);
}

void AnalyticsAdapter::LogEventRewardedShowed(AdPlacement placement) {
  LogAdShowed("Rewarded", placement);
}

void AnalyticsAdapter::LogEventInterstitialShowed(AdPlacement placement) {
  LogAdShowed("Interstitial", placement);
}

void AnalyticsAdapter::ReportProfile(bool reportMetrica) {
  if (reportMetrica) ServiceM::Instance().ReportUserProfile(profile);
}

void AnalyticsAdapter::SetPropertyInt(const std::string& id, int32_t value, bool reportMetrica) {
  ServiceA::Instance().SetUserProperty(id, value);
  profile.Apply(UserProfileUpdate::Number(id, value));
  ReportProfile(reportMetrica);
}

void AnalyticsAdapter::SetPropertyBool(const std::string& id, bool value, bool reportMetrica) {
  ServiceA::Instance().SetUserProperty(id, value);
  profile.Apply(UserProfileUpdate::Boolean(id, value));
  ReportProfile(reportMetrica);
}

void AnalyticsAdapter::SetPropertyString(const std::string& id, const std::string& value,
                                         bool reportMetrica) {
  ServiceA::Instance().SetUserProperty(id, value);
  profile.Apply(UserProfileUpdate::String(id, value));
  ReportProfile(reportMetrica);
}

void AnalyticsAdapter::Start() {
  StartRoutine(FirstFrame());
}

engine::Routine AnalyticsAdapter::FirstFrame() {
  LogEvent(EVENT_START, std::nullopt, true, true);
  Modules::Advertising::Advertising::BannerPresented
      .Join<&AnalyticsAdapter::Advertising_BannerPresented>(this);
  GameEvents::HoleLaunched.Join<&AnalyticsAdapter::GameEvents_HoleLaunched>(this);
  GameEvents::LocationStarted.Join<&AnalyticsAdapter::GameEvents_LocationStarted>(this);
  GameEvents::LevelComplete.Join<&AnalyticsAdapter::GameEvents_LevelComplete>(this);
  GameEvents::LocationComplete.Join<&AnalyticsAdapter::GameEvents_LocationComplete>(this);
  GameEvents::LocationFailed.Join<&AnalyticsAdapter::GameEvents_LocationFailed>(this);
  PlayerInfoPrefs::VibrationSetting().Changed.Join<&AnalyticsAdapter::VibrationSetting_Changed>(
      this);
  PlayerInfoPrefs::LevelComplete().Changed.Join<&AnalyticsAdapter::LevelComplete_Changed>(this);
  engine::ApplicationPause::Changed.Join<&AnalyticsAdapter::OnApplicationPause>(this);

  // The loading scene draws the gameplay type once per installation.
  std::function<bool()> undecided = [] {
    return PlayerInfoPrefs::LimitedLaunchesMode().Value() == 0;
  };
  if (undecided()) co_await engine::While(undecided);
  // The mode in force, which a run may set over the stored one.
  SetPropertyString(PARAM_GAMEPLAY,
                    PlayerInfoPrefs::LimitedLaunches() ? "5 attempts" : "endless attempts", false);
  SetPropertyBool(PARAM_VIBRO, PlayerInfoPrefs::VibrationSetting().Value() == 1, false);
  SetPropertyInt(PARAM_LEVEL, PlayerInfoPrefs::LevelComplete().Value(), true);
  co_await engine::NextFrame();
}

void AnalyticsAdapter::Advertising_BannerPresented() {
  LogEvent(EVENT_ADS,
           AnalyticsProperties{
               {"type", std::string("Banner")},
               {"place", engine::sdk::AnalyticsEnum{static_cast<int32_t>(AdPlacement::Start),
                                                    PlacementName(AdPlacement::Start)}}},
           true, true);
}

void AnalyticsAdapter::GameEvents_HoleLaunched() {
  ++attemptsTracker;
}

void AnalyticsAdapter::GameEvents_LocationStarted(GameLocation* const&) {
  attemptsTracker = 0;
}

void AnalyticsAdapter::GameEvents_LevelComplete(const std::shared_ptr<GameLevel>& level) {
  if (!level) return;
  if (!level->BonusLevel) {
    LogEvent(EVENT_COMPLETE_LEVEL, AnalyticsProperties{{"count", level->LevelNumber}}, true, true);
    return;
  }
  std::string names;
  for (const auto& l : level->Locations)
    if (GameLocation* location = l.Location()) names += location->gameObject()->name();
  LogEvent(EVENT_COMPLETE_BONUS_LEVEL,
           AnalyticsProperties{{"name", names}, {"count", level->LevelNumber}}, true, true);
}

void AnalyticsAdapter::GameEvents_LocationComplete(GameLocation* const& location) {
  // A completion without a current location names no stage.
  if (location == nullptr) return;
  LogEvent(EVENT_COMPLETE_STAGE,
           AnalyticsProperties{{"name", location->gameObject()->name()},
                               {"number of attempts", attemptsTracker}},
           true, false);
  attemptsTracker = 0;
}

void AnalyticsAdapter::GameEvents_LocationFailed(GameLocation* const& location) {
  if (location == nullptr) return;
  LogEvent(EVENT_FAIL_STAGE,
           AnalyticsProperties{{"name", location->gameObject()->name()},
                               {"number of attempts", attemptsTracker}},
           true, true);
}

void AnalyticsAdapter::VibrationSetting_Changed(const int32_t& value) {
  LogEvent(EVENT_VIBRO, AnalyticsProperties{{"set", std::string(value != 0 ? "on" : "off")}}, true,
           true);
  SetPropertyBool(PARAM_VIBRO, value == 1, true);
}

void AnalyticsAdapter::LevelComplete_Changed(const int32_t& value) {
  SetPropertyInt(PARAM_LEVEL, value, true);
}

void AnalyticsAdapter::OnApplicationPause(const bool& paused) {
  if (paused) LogEvent(EVENT_CLOSE, std::nullopt, true, true);
}

ENGINE_REGISTER_ENUM(AnalyticsAdapter::AdPlacement, "AdPlacement",
                     {{"WinNextLevel", AnalyticsAdapter::AdPlacement::WinNextLevel},
                      {"WinX2", AnalyticsAdapter::AdPlacement::WinX2},
                      {"WinOpenGift", AnalyticsAdapter::AdPlacement::WinOpenGift},
                      {"ChestGetKeys", AnalyticsAdapter::AdPlacement::ChestGetKeys},
                      {"ChestCollect", AnalyticsAdapter::AdPlacement::ChestCollect},
                      {"StageComplete", AnalyticsAdapter::AdPlacement::StageComplete},
                      {"LevelComplete", AnalyticsAdapter::AdPlacement::LevelComplete},
                      {"SkipStage", AnalyticsAdapter::AdPlacement::SkipStage},
                      {"DefeatNoThanks", AnalyticsAdapter::AdPlacement::DefeatNoThanks},
                      {"DefeatReplay", AnalyticsAdapter::AdPlacement::DefeatReplay},
                      {"DefeatContinue", AnalyticsAdapter::AdPlacement::DefeatContinue},
                      {"MainGetStars", AnalyticsAdapter::AdPlacement::MainGetStars},
                      {"ShopGetStars", AnalyticsAdapter::AdPlacement::ShopGetStars},
                      {"ShopUnlockSkin", AnalyticsAdapter::AdPlacement::ShopUnlockSkin},
                      {"Start", AnalyticsAdapter::AdPlacement::Start},
                      {"BackToHome", AnalyticsAdapter::AdPlacement::BackToHome}});

ENGINE_REGISTER_TYPE_WITH(AnalyticsAdapter, "AnalyticsAdapter",
                          [](engine::TypeBuilder<AnalyticsAdapter>&) {});
