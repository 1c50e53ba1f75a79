#include "engine/sdk/UserProfile.h"

namespace engine::sdk {

void UserProfile::Apply(const UserProfileUpdate& update) {
  for (auto& [key, value] : attributes_) {
    if (key == update.key()) {
      value = update.value();
      return;
    }
  }
  attributes_.emplace_back(update.key(), update.value());
}

}  // namespace engine::sdk
