#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/PrefsDouble.h"
#include "game/core/PrefsIntArray.h"
#include "game/core/PrefsStoreItem.h"
#include "game/core/PrefsString.h"
#include "game/core/PrefsValue.h"

// Every piece of player data kept between runs, and the bookkeeping that keeps a level's
// locations from repeating until their pool is used up. Created on first use, from the current
// key-value store.
class PlayerInfoPrefs {
 public:
  static constexpr const char* LimitedLaunchesKey = "LimitedLaunches";
  static constexpr const char* StarsKey = "Stars";
  static constexpr const char* KeysKey = "Keys";
  static constexpr const char* LevelCompleteKey = "LevelComplete";
  static constexpr const char* VibrationSettingKey = "VibrationSetting";
  static constexpr const char* SoundSettingKey = "SoundSetting";
  static constexpr const char* PrivacyPolicyKey = "PrivacyPolicy";
  static constexpr const char* SelectedHoleKey = "SelectedHole";
  static constexpr const char* TotalBlocksKey = "TotalBlocks";
  static constexpr const char* AvailableLocationKey = "AvailableLocation";

  // 0 not assigned yet, 1 launches unlimited, 2 launches limited.
  static PrefsValue& LimitedLaunchesMode();
  static PrefsValue& Stars();
  static PrefsValue& Keys();
  // Regular levels completed, 0 to kMaxLevelComplete; the next level is LevelComplete + 1.
  static PrefsValue& LevelComplete();
  static constexpr int32_t kMaxLevelComplete = std::numeric_limits<int32_t>::max() - 1;
  // The regular level to play next, LevelComplete + 1: always a valid level number.
  static int32_t NextLevel();
  static PrefsValue& VibrationSetting();
  static PrefsValue& SoundSetting();
  static PrefsValue& PrivacyPolicy();
  static PrefsString& SelectedHole();
  static PrefsDouble& TotalBlocks();

  // True exactly when LimitedLaunchesMode holds 2, unless the mode is forced for this run.
  static bool LimitedLaunches();
  // Forces the launch-limit mode for this run without storing it; none goes back to the stored
  // mode. Reset clears it.
  static void ForceLimitedLaunches(std::optional<bool> limited);
  // A new view onto a skin's stored state; `Skin` is the catalogue's HoleSettings, taken by its
  // id and authored lock values so this folder needs nothing above it.
  template <class Skin>
  static PrefsStoreItem StoreItem(const Skin& value) {
    return PrefsStoreItem(value.Id(), value.IsLocked(), value.VideoAdsCount());
  }

  // The still-unplayed location indexes of the pool starting at `poolLvl`: the stored array
  // itself. An empty array means the whole pool.
  static const std::vector<int32_t>& AvailableLocations(int32_t poolLvl);
  // Records the indexes a completed level used, in the level's order, for the pool starting at
  // `poolLvl` with `locationCount` locations.
  static void SetLocationsUsed(const std::vector<int32_t>& usedLocations, int32_t poolLvl,
                               int32_t locationCount);
  // The same for a LocationPool (its FromLevel and the size of its Location list).
  template <class Pool>
  static void SetLocationsUsed(const std::vector<int32_t>& usedLocations, const Pool& pool) {
    SetLocationsUsed(usedLocations, pool.FromLevel(), static_cast<int32_t>(pool.Location().size()));
  }

  // Whether a text is one of the keys above (or a pool's list key), which a skin id must not be.
  static bool IsPlayerKey(const std::string& key);

  // Forgets every value, so the next use reads the current store again; tests start from here.
  static void Reset();

 private:
  struct State;
  static std::unique_ptr<State>& Holder();
  static State& Get();
  static PrefsIntArray& Pool(int32_t poolLvl);
};
