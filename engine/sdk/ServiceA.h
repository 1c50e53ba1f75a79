#pragma once

#include <cstdint>
#include <string>

#include "engine/sdk/AnalyticsValue.h"

namespace engine::sdk {

// The analytics service that takes events and user properties one at a time, after it is
// initialised with an API key. The game reaches it through Instance().
class ServiceA {
 public:
  virtual ~ServiceA() = default;

  virtual void SetLogging(bool enabled) = 0;
  // The key is a secret of the publisher: implementations never log it.
  virtual void Initialize(const std::string& apiKey) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsProperties& properties) = 0;
  virtual void SetUserProperty(const std::string& name, int32_t value) = 0;
  virtual void SetUserProperty(const std::string& name, bool value) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // A literal would otherwise pick the bool form.
  void SetUserProperty(const std::string& name, const char* value) {
    SetUserProperty(name, std::string(value));
  }

  // The installed service; without one, a service that keeps nothing.
  static ServiceA& Instance();
  static void SetInstance(ServiceA* service);
};

}  // namespace engine::sdk
