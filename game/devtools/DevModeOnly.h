#pragma once

#include "engine/core/Component.h"

// Keeps its object hidden unless the program was built in developer mode.
class DevModeOnly : public engine::Component {
 public:
  DevModeOnly() { receivesFrameCalls_ = false; }

  void Awake() override { Hide(); }
  void OnEnable() override { Hide(); }

 private:
  void Hide();
};
