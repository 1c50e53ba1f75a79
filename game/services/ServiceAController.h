#pragma once

#include <string>

#include "engine/core/Component.h"

// Starts analytics service A with this platform's API key.
class ServiceAController : public engine::Component {
 public:
  ServiceAController() { receivesFrameCalls_ = false; }

  std::string apiKeyAndroid;
  std::string apiKeyIos;

  void Awake() override;
};
