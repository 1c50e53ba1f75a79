#pragma once

#include "engine/sdk/AnalyticsValue.h"
#include "engine/sdk/UserProfileUpdate.h"

namespace engine::sdk {

// A user profile built up from updates and reported whole: the latest value of every key, keys
// in the order they were first set.
class UserProfile {
 public:
  void Apply(const UserProfileUpdate& update);
  const AnalyticsProperties& attributes() const { return attributes_; }

 private:
  AnalyticsProperties attributes_;
};

}  // namespace engine::sdk
