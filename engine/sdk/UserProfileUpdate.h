#pragma once

#include <string>

#include "engine/sdk/AnalyticsValue.h"

namespace engine::sdk {

// One attribute change of a user profile: a number, a boolean or a text under a key.
class UserProfileUpdate {
 public:
  static UserProfileUpdate Number(std::string key, double value) {
    return UserProfileUpdate(std::move(key), value);
  }
  static UserProfileUpdate Boolean(std::string key, bool value) {
    return UserProfileUpdate(std::move(key), value);
  }
  static UserProfileUpdate String(std::string key, std::string value) {
    return UserProfileUpdate(std::move(key), std::move(value));
  }

  const std::string& key() const { return key_; }
  const AnalyticsValue& value() const { return value_; }

 private:
  UserProfileUpdate(std::string key, AnalyticsValue value)
      : key_(std::move(key)), value_(std::move(value)) {}
  std::string key_;
  AnalyticsValue value_;
};

}  // namespace engine::sdk
