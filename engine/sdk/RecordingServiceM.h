#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ServiceM.h"

namespace engine::sdk {

// Test fake: remembers every event and every profile report, in order.
class RecordingServiceM final : public ServiceM {
 public:
  struct Call {
    enum class Kind { Event, Profile } kind;
    std::string name;                               // of the event
    std::optional<AnalyticsProperties> properties;  // of the event, or the profile's attributes
  };

  void ReportEvent(const std::string& name) override {
    calls.push_back({Call::Kind::Event, name, std::nullopt});
  }
  void ReportEvent(const std::string& name, const AnalyticsProperties& properties) override {
    calls.push_back({Call::Kind::Event, name, properties});
  }
  void ReportUserProfile(const UserProfile& profile) override {
    calls.push_back({Call::Kind::Profile, {}, profile.attributes()});
  }

  std::vector<Call> Events() const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == Call::Kind::Event) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;
};

}  // namespace engine::sdk
