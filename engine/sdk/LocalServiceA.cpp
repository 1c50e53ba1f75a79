#include "engine/sdk/LocalServiceA.h"

#include "engine/core/Log.h"

namespace engine::sdk {

void LocalServiceA::SetLogging(bool enabled) {
  logging_ = enabled;
}

void LocalServiceA::Initialize(const std::string& apiKey) {
  if (apiKey.empty()) Log::Warning("analytics A: initialised without an API key");
  initialised_ = true;
  journal_.Note("initialised");
  Trace("initialised");
}

void LocalServiceA::LogEvent(const std::string& name) {
  Trace("event " + name);
  journal_.Event(name, nullptr);
}

void LocalServiceA::LogEvent(const std::string& name, const AnalyticsProperties& properties) {
  Trace("event " + name);
  journal_.Event(name, &properties);
}

void LocalServiceA::SetUserProperty(const std::string& name, int32_t value) {
  Property(name, value);
}
void LocalServiceA::SetUserProperty(const std::string& name, bool value) {
  Property(name, value);
}
void LocalServiceA::SetUserProperty(const std::string& name, const std::string& value) {
  Property(name, value);
}

void LocalServiceA::Property(const std::string& name, const AnalyticsValue& value) {
  Trace("user property " + name);
  journal_.UserProperty(name, value);
}

void LocalServiceA::Trace(const std::string& what) {
  if (!initialised_ && !warnedUninitialised_) {
    warnedUninitialised_ = true;
    Log::Warning("analytics A: used before it was initialised");
  }
  if (logging_) Log::Info("analytics A: " + what);
}

}  // namespace engine::sdk
