#include "game/levels/LocationsConfig.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SubtractiveRandom.h"

engine::Generator<LocationsConfig::ComposedLocation> LocationsConfig::LocationsForLevel(
    int32_t levelNum, AvailableIndexes getAvailableLocationsIndexes, bool bonusPool) {
  engine::SubtractiveRandom random(levelNum);
  int32_t count = 1;
  const LocationPool* pool = &bonusLocations;
  if (!bonusPool) {
    // Both bounds can occur.
    int32_t upper = locationsAmountRandomMax == std::numeric_limits<int32_t>::max()
                        ? locationsAmountRandomMax
                        : locationsAmountRandomMax + 1;
    count = random.Next(locationsAmountRandomMin, upper);
    pool = GetPool(levelNum);
  }
  if (pool == nullptr) {
    engine::Log::Error("no location pool starts at or below level " + std::to_string(levelNum));
    co_return;
  }
  const auto n = static_cast<int32_t>(pool->Location().size());

  availableLocationsIndexes.clear();
  if (getAvailableLocationsIndexes) {
    // Indexes beyond the pool (it was shortened since they were stored) are ignored.
    for (int32_t index : getAvailableLocationsIndexes(pool->FromLevel()))
      if (index >= 0 && index < n) availableLocationsIndexes.push_back(index);
  }
  recentlyUsedLocationsIndexes.clear();

  for (int32_t i = 0; i < count; ++i) {
    if (availableLocationsIndexes.empty()) {
      for (int32_t index = 0; index < n; ++index) {
        if (std::find(recentlyUsedLocationsIndexes.begin(), recentlyUsedLocationsIndexes.end(),
                      index) == recentlyUsedLocationsIndexes.end())
          availableLocationsIndexes.push_back(index);
      }
    }
    if (availableLocationsIndexes.empty()) {
      // The pool has fewer locations than the level asks for; the level gets what there is.
      engine::Log::Error("the location pool from level " + std::to_string(pool->FromLevel()) +
                         " has " + std::to_string(n) + " locations; level " +
                         std::to_string(levelNum) + " asked for " + std::to_string(count));
      co_return;
    }
    int32_t k = random.Next(0, static_cast<int32_t>(availableLocationsIndexes.size()));
    int32_t index = availableLocationsIndexes[static_cast<size_t>(k)];
    co_yield ComposedLocation{index, pool->Location()[static_cast<size_t>(index)]};
    availableLocationsIndexes.erase(availableLocationsIndexes.begin() + k);
    recentlyUsedLocationsIndexes.push_back(index);
  }
}

const LocationPool* LocationsConfig::GetPool(int32_t levelNum) const {
  const LocationPool* found = nullptr;
  for (const LocationPool& pool : locationsPools)
    if (pool.FromLevel() <= levelNum) found = &pool;
  return found;
}

const LocationPool* LocationsConfig::GetPool(int32_t levelNum, bool bonus) const {
  return bonus ? &bonusLocations : GetPool(levelNum);
}

bool LocationsConfig::BonusAfterLevel(int32_t level) const {
  return bonusLevelEvery > 0 && level % bonusLevelEvery == 0;
}

void LocationsConfig::PlayOnly(const std::string& templateName) {
  locationsAmountRandomMin = 1;
  locationsAmountRandomMax = 1;
  locationsPools = {LocationPool(1, {templateName})};
  bonusLocations = LocationPool(1, {templateName});
}

void LocationsConfig::Describe(engine::TypeBuilder<LocationsConfig>& t) {
  t.Field("_locationPath", &LocationsConfig::_locationPath)
      .Field("locationsDistance", &LocationsConfig::locationsDistance)
      .Field("locationsAmountRandomMin", &LocationsConfig::locationsAmountRandomMin)
      .Field("locationsAmountRandomMax", &LocationsConfig::locationsAmountRandomMax)
      .Field("locationsPools", &LocationsConfig::locationsPools)
      .Field("bonusLevelEvery", &LocationsConfig::bonusLevelEvery)
      .Field("bonusLocations", &LocationsConfig::bonusLocations)
      .Check([](const LocationsConfig& c, engine::ContentCheck& check) {
        const auto& pools = c.locationsPools;
        if (pools.empty()) {
          check.Problem("locationsPools", "no pools: no level can be composed");
        } else if (pools.front().FromLevel() > 1) {
          check.Problem("locationsPools[0].fromLevel",
                        "the first pool starts above level 1, so the first levels have none");
        }
        size_t smallest = std::numeric_limits<size_t>::max();
        for (size_t i = 0; i < pools.size(); ++i) {
          std::string field = "locationsPools[" + std::to_string(i) + "]";
          if (i > 0 && pools[i].FromLevel() <= pools[i - 1].FromLevel())
            check.Problem(field + ".fromLevel", "pools go in ascending order of fromLevel");
          if (pools[i].Location().empty()) check.Problem(field + "._location", "an empty pool");
          smallest = std::min(smallest, pools[i].Location().size());
          if (pools[i].FromLevel() == c.bonusLocations.FromLevel())
            check.Problem("bonusLocations.fromLevel",
                          "the bonus pool shares its stored list with " + field +
                              ", which mixes up their indexes");
        }
        if (c.bonusLocations.Location().empty())
          check.Problem("bonusLocations._location", "an empty bonus pool");
        if (c.locationsAmountRandomMin < 1)
          check.Problem("locationsAmountRandomMin", "a level needs at least one location");
        if (c.locationsAmountRandomMin > c.locationsAmountRandomMax)
          check.Problem("locationsAmountRandomMax", "below locationsAmountRandomMin");
        if (!pools.empty() &&
            static_cast<int64_t>(c.locationsAmountRandomMax) > static_cast<int64_t>(smallest))
          check.Problem("locationsAmountRandomMax", "more locations than the smallest pool has (" +
                                                        std::to_string(smallest) + ")");
        if (c.bonusLevelEvery <= 0)
          check.Problem("bonusLevelEvery", "must be positive, or no bonus level ever comes");
        if (!(c.locationsDistance > 0.0f))
          check.Problem("locationsDistance", "locations would lie on top of each other");
        if (!check.thorough()) return;
        auto checkNames = [&](const LocationPool& pool, const std::string& field) {
          for (size_t i = 0; i < pool.Location().size(); ++i) {
            const std::string& name = pool.Location()[i];
            std::string path = c._locationPath + "/" + name;
            if (name.empty() || !check.TemplateLoads(path))
              check.Problem(field + "._location[" + std::to_string(i) + "]",
                            "no location template loads at '" + path + "'");
          }
        };
        for (size_t i = 0; i < pools.size(); ++i)
          checkNames(pools[i], "locationsPools[" + std::to_string(i) + "]");
        checkNames(c.bonusLocations, "bonusLocations");
      });
}
ENGINE_REGISTER_TYPE(LocationsConfig, "LocationsConfig");
