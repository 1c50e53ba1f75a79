#pragma once

#include <string>
#include <string_view>

#include "engine/sdk/Haptics.h"

struct _SDL_GameController;

namespace engine::sdk {

// Haptics on this machine: a rumble of the first connected game controller, or a line in the
// log when there is none. Needs no window: only SDL's controller subsystem, started on the
// first haptic; if SDL cannot start it, every haptic is logged.
class LocalHaptics final : public Haptics {
 public:
  // Without controllers every haptic is only logged.
  explicit LocalHaptics(bool useControllers = true);
  ~LocalHaptics() override;
  LocalHaptics(const LocalHaptics&) = delete;
  LocalHaptics& operator=(const LocalHaptics&) = delete;

  void Play(HapticKind kind) override;

 private:
  bool EnsureSubsystem();
  _SDL_GameController* FindController();
  // "haptic: MediumImpact" and the tail, kept for the next time.
  static const std::string& LogLine(HapticKind kind, std::string_view tail);
  static constexpr size_t kKinds = static_cast<size_t>(HapticKind::None) + 1;

  bool useControllers_;
  bool initTried_ = false;
  bool initialised_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine::sdk
