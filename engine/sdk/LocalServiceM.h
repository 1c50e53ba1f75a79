#pragma once

#include <string>

#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/ServiceM.h"

namespace engine::sdk {

// Service M on this machine: every event and profile report becomes a line of `path`
// (nothing is kept when the path is empty).
class LocalServiceM final : public ServiceM {
 public:
  explicit LocalServiceM(std::string path = {}) : journal_(std::move(path)) {}

  void ReportEvent(const std::string& name) override { journal_.Event(name, nullptr); }
  void ReportEvent(const std::string& name, const AnalyticsProperties& properties) override {
    journal_.Event(name, &properties);
  }
  void ReportUserProfile(const UserProfile& profile) override {
    journal_.Profile(profile.attributes());
  }

 private:
  AnalyticsJournal journal_;
};

}  // namespace engine::sdk
