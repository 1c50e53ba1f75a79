#pragma once

#include <string>

#include "engine/sdk/AnalyticsValue.h"
#include "engine/sdk/UserProfile.h"

namespace engine::sdk {

// The analytics service that takes events and whole user profiles. The game reaches it through
// Instance(), which the program (or a test) points at an implementation.
class ServiceM {
 public:
  virtual ~ServiceM() = default;

  virtual void ReportEvent(const std::string& name) = 0;
  virtual void ReportEvent(const std::string& name, const AnalyticsProperties& properties) = 0;
  virtual void ReportUserProfile(const UserProfile& profile) = 0;

  // The installed service; without one, a service that keeps nothing.
  static ServiceM& Instance();
  // Installs `service` (not owned; it must outlive its use). Null brings back the default.
  static void SetInstance(ServiceM* service);
};

}  // namespace engine::sdk
