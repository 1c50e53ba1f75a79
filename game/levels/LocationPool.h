#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/TypeBuilder.h"

// The location templates used from one level on; a location is known by its index here.
class LocationPool {
 public:
  LocationPool() = default;
  LocationPool(int32_t fromLevel_, std::vector<std::string> locations)
      : fromLevel(fromLevel_), _location(std::move(locations)) {}

  // The first level this pool serves, and the key of its stored list of unplayed locations.
  int32_t FromLevel() const { return fromLevel; }
  const std::vector<std::string>& Location() const { return _location; }

  static void Describe(engine::TypeBuilder<LocationPool>& t);

 private:
  int32_t fromLevel = 0;
  std::vector<std::string> _location;
};
