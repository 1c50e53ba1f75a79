#include "game/core/PlayerInfoPrefs.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

struct PlayerInfoPrefs::State {
  // The working lists and the empty cache come first, then the values in this order.
  std::map<int32_t, std::unique_ptr<PrefsIntArray>> availableLocationsCache;
  std::vector<int32_t> allAvailableLocations;
  std::vector<int32_t> duplicateUsedLocations;
  PrefsValue LimitedLaunchesMode{LimitedLaunchesKey, 0};
  // Counts are never negative; the level counter leaves room for the next level's number.
  PrefsValue Stars{StarsKey, 0, 0, std::numeric_limits<int32_t>::max()};
  PrefsValue Keys{KeysKey, 0, 0, std::numeric_limits<int32_t>::max()};
  PrefsValue LevelComplete{LevelCompleteKey, 0, 0, kMaxLevelComplete};
  PrefsValue VibrationSetting{VibrationSettingKey, 1};
  PrefsValue SoundSetting{SoundSettingKey};
  PrefsValue PrivacyPolicy{PrivacyPolicyKey};
  PrefsString SelectedHole{SelectedHoleKey};
  // Up to where adding one block still counts exactly.
  PrefsDouble TotalBlocks{TotalBlocksKey, 0.0, 9007199254740992.0};
};

std::unique_ptr<PlayerInfoPrefs::State>& PlayerInfoPrefs::Holder() {
  static std::unique_ptr<State> instance;
  return instance;
}

PlayerInfoPrefs::State& PlayerInfoPrefs::Get() {
  auto& instance = Holder();
  if (!instance) instance = std::make_unique<State>();
  return *instance;
}

PrefsValue& PlayerInfoPrefs::LimitedLaunchesMode() {
  return Get().LimitedLaunchesMode;
}
PrefsValue& PlayerInfoPrefs::Stars() {
  return Get().Stars;
}
PrefsValue& PlayerInfoPrefs::Keys() {
  return Get().Keys;
}
PrefsValue& PlayerInfoPrefs::LevelComplete() {
  return Get().LevelComplete;
}
PrefsValue& PlayerInfoPrefs::VibrationSetting() {
  return Get().VibrationSetting;
}
PrefsValue& PlayerInfoPrefs::SoundSetting() {
  return Get().SoundSetting;
}
PrefsValue& PlayerInfoPrefs::PrivacyPolicy() {
  return Get().PrivacyPolicy;
}
PrefsString& PlayerInfoPrefs::SelectedHole() {
  return Get().SelectedHole;
}
PrefsDouble& PlayerInfoPrefs::TotalBlocks() {
  return Get().TotalBlocks;
}

int32_t PlayerInfoPrefs::NextLevel() {
  return LevelComplete().Value() + 1;
}

namespace {
std::optional<bool> forcedLimitedLaunches;
}

bool PlayerInfoPrefs::LimitedLaunches() {
  if (forcedLimitedLaunches) return *forcedLimitedLaunches;
  return LimitedLaunchesMode().Value() == 2;
}

void PlayerInfoPrefs::ForceLimitedLaunches(std::optional<bool> limited) {
  forcedLimitedLaunches = limited;
}

PrefsIntArray& PlayerInfoPrefs::Pool(int32_t poolLvl) {
  auto& cache = Get().availableLocationsCache;
  auto it = cache.find(poolLvl);
  if (it == cache.end()) {
    auto array = std::make_unique<PrefsIntArray>(AvailableLocationKey + std::to_string(poolLvl));
    // A location is unplayed once: a list holding one twice would play it level after level.
    std::vector<int32_t> distinct;
    std::set<int32_t> seen;
    for (int32_t index : array->Value())
      if (seen.insert(index).second) distinct.push_back(index);
    if (distinct.size() != array->Value().size()) {
      engine::Log::Warning("stored " + array->key + " holds " +
                           std::to_string(array->Value().size() - distinct.size()) +
                           " repeated locations and reads without them");
      array->SetValue(std::move(distinct));
    }
    it = cache.emplace(poolLvl, std::move(array)).first;
  }
  return *it->second;
}

const std::vector<int32_t>& PlayerInfoPrefs::AvailableLocations(int32_t poolLvl) {
  return Pool(poolLvl).Value();
}

void PlayerInfoPrefs::SetLocationsUsed(const std::vector<int32_t>& usedLocations, int32_t poolLvl,
                                       int32_t locationCount) {
  const int32_t n = locationCount;
  PrefsIntArray& stored = Pool(poolLvl);
  State& s = Get();
  auto& all = s.allAvailableLocations;
  auto& duplicates = s.duplicateUsedLocations;

  all.clear();
  if (!stored.Value().empty()) {
    all = stored.Value();
  } else {
    for (int32_t i = 0; i < n; ++i) all.push_back(i);
  }
  duplicates.clear();
  for (int32_t u : usedLocations) {
    auto it = std::find(all.begin(), all.end(), u);
    if (it != all.end()) {
      all.erase(it);
    } else {
      duplicates.push_back(u);
    }
  }
  // Indexes drawn after the composition refilled its list are the only ones used in the new
  // cycle: the new list is the whole pool without them.
  if (!duplicates.empty()) {
    all.clear();
    for (int32_t i = 0; i < n; ++i)
      if (std::find(duplicates.begin(), duplicates.end(), i) == duplicates.end()) all.push_back(i);
  }
  stored.SetValue(std::vector<int32_t>(all));
}

bool PlayerInfoPrefs::IsPlayerKey(const std::string& key) {
  for (const char* k :
       {LimitedLaunchesKey, StarsKey, KeysKey, LevelCompleteKey, VibrationSettingKey,
        SoundSettingKey, PrivacyPolicyKey, SelectedHoleKey, TotalBlocksKey})
    if (key == k) return true;
  return key.rfind(AvailableLocationKey, 0) == 0;
}

void PlayerInfoPrefs::Reset() {
  Holder().reset();
  forcedLimitedLaunches.reset();
}

// Read anew from whatever store the fresh world holds.
const engine::StaticReset::Entry kFreshWorld(engine::StaticReset::Phase::StoreViews,
                                             &PlayerInfoPrefs::Reset);
