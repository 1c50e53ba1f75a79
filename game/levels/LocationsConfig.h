#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Generator.h"
#include "engine/core/Object.h"
#include "game/levels/LocationPool.h"

// The location pools and the rules of level composition: how many locations a level has, how
// far apart they lie, how often a bonus level comes.
class LocationsConfig : public engine::Object {
 public:
  // (index in the pool, template name)
  using ComposedLocation = std::pair<int32_t, std::string>;
  using AvailableIndexes = std::function<std::vector<int32_t>(int32_t poolFromLevel)>;

  // The level's locations in order, produced one at a time as they are asked for. Every draw
  // comes from a generator seeded with `levelNum`, so the same inputs give the same locations.
  // `getAvailableLocationsIndexes` is called once, with the chosen pool's FromLevel.
  engine::Generator<ComposedLocation> LocationsForLevel(
      int32_t levelNum, AvailableIndexes getAvailableLocationsIndexes, bool bonusPool);

  // The last pool in list order whose FromLevel is at most `levelNum`; null when there is none.
  const LocationPool* GetPool(int32_t levelNum) const;
  const LocationPool* GetPool(int32_t levelNum, bool bonus) const;
  // A bonus level follows a regular level whose number is a multiple of bonusLevelEvery (never,
  // when that is not positive).
  bool BonusAfterLevel(int32_t level) const;

  // Every level from now on, regular or bonus, is one location long and is `templateName`
  // alone: a location is proved winnable on its own this way.
  void PlayOnly(const std::string& templateName);

  const std::vector<LocationPool>& LocationsPools() const { return locationsPools; }
  const LocationPool& BonusLocations() const { return bonusLocations; }
  float LocationsDistance() const { return locationsDistance; }
  const std::string& LocationPath() const { return _locationPath; }

  static void Describe(engine::TypeBuilder<LocationsConfig>& t);

 private:
  std::string _locationPath;
  float locationsDistance = 0.0f;
  int32_t locationsAmountRandomMin = 0;
  int32_t locationsAmountRandomMax = 0;
  std::vector<LocationPool> locationsPools;
  int32_t bonusLevelEvery = 0;
  LocationPool bonusLocations;

  // Working state of the composition under way, shared by every user of the asset.
  std::vector<int32_t> availableLocationsIndexes;
  std::vector<int32_t> recentlyUsedLocationsIndexes;
};
