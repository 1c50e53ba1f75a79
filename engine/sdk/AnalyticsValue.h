#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::sdk {

// An enumeration value handed to a service as such; services render it by its name.
struct AnalyticsEnum {
  int32_t value = 0;
  std::string name;
  bool operator==(const AnalyticsEnum&) const = default;
};

// A value of an event property, a user property or a profile attribute.
using AnalyticsValue = std::variant<int32_t, bool, std::string, double, AnalyticsEnum>;

// An event's properties, in the order they were built.
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace engine::sdk
