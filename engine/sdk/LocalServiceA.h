#pragma once

#include <string>

#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/ServiceA.h"

namespace engine::sdk {

// Service A on this machine: every event and user property becomes a line of `path`; with
// logging on, each also goes to the engine's log.
class LocalServiceA final : public ServiceA {
 public:
  explicit LocalServiceA(std::string path = {}) : journal_(std::move(path)) {}

  void SetLogging(bool enabled) override;
  void Initialize(const std::string& apiKey) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const AnalyticsProperties& properties) override;
  void SetUserProperty(const std::string& name, int32_t value) override;
  void SetUserProperty(const std::string& name, bool value) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  using ServiceA::SetUserProperty;

 private:
  void Property(const std::string& name, const AnalyticsValue& value);
  void Trace(const std::string& what);

  AnalyticsJournal journal_;
  bool logging_ = false;
  bool initialised_ = false;
  bool warnedUninitialised_ = false;
};

}  // namespace engine::sdk
