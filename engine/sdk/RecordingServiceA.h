#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ServiceA.h"

namespace engine::sdk {

// Test fake: remembers every call, in order.
class RecordingServiceA final : public ServiceA {
 public:
  struct Call {
    enum class Kind { Logging, Initialize, Event, UserProperty } kind;
    std::string name;  // of the event or property; the key for Initialize
    std::optional<AnalyticsProperties> properties;
    std::optional<AnalyticsValue> value;  // of a user property or the logging flag
  };

  void SetLogging(bool enabled) override {
    calls.push_back({Call::Kind::Logging, {}, std::nullopt, enabled});
  }
  void Initialize(const std::string& apiKey) override {
    calls.push_back({Call::Kind::Initialize, apiKey, std::nullopt, std::nullopt});
  }
  void LogEvent(const std::string& name) override {
    calls.push_back({Call::Kind::Event, name, std::nullopt, std::nullopt});
  }
  void LogEvent(const std::string& name, const AnalyticsProperties& properties) override {
    calls.push_back({Call::Kind::Event, name, properties, std::nullopt});
  }
  void SetUserProperty(const std::string& name, int32_t value) override { Property(name, value); }
  void SetUserProperty(const std::string& name, bool value) override { Property(name, value); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    Property(name, value);
  }
  using ServiceA::SetUserProperty;

  std::vector<Call> Of(Call::Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;

 private:
  void Property(const std::string& name, AnalyticsValue value) {
    calls.push_back({Call::Kind::UserProperty, name, std::nullopt, std::move(value)});
  }
};

}  // namespace engine::sdk
