#include "engine/platform/desktop/LocalHaptics.h"

#include <SDL.h>

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdk {

namespace {

struct Rumble {
  Uint16 low;   // strength of the low-frequency motor
  Uint16 high;  // strength of the high-frequency motor
  Uint32 ms;
};

// From the faint tick of a selection to the thump of a heavy impact.
Rumble RumbleFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return {0x0000, 0x3000, 20};
    case HapticKind::Success:
      return {0x4000, 0x8000, 60};
    case HapticKind::Warning:
      return {0x6000, 0x6000, 100};
    case HapticKind::Failure:
      return {0xA000, 0x4000, 150};
    case HapticKind::LightImpact:
      return {0x2000, 0x4000, 30};
    case HapticKind::MediumImpact:
      return {0x6000, 0x8000, 50};
    case HapticKind::HeavyImpact:
      return {0xC000, 0xC000, 70};
    case HapticKind::None:
      break;
  }
  return {0, 0, 0};
}

}  // namespace

LocalHaptics::LocalHaptics(bool useControllers) : useControllers_(useControllers) {}

LocalHaptics::~LocalHaptics() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool LocalHaptics::EnsureSubsystem() {
  if (!useControllers_) return false;
  if (!initTried_) {
    initTried_ = true;
    // Its own subsystem reference: works with or without the window's SDL video.
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_)
      Log::Warning(std::string("haptics: no game controller support: ") + SDL_GetError());
  }
  return initialised_;
}

_SDL_GameController* LocalHaptics::FindController() {
  if (!EnsureSubsystem()) return nullptr;
  // Notices controllers plugged in or out since the last haptic.
  SDL_GameControllerUpdate();
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (!controller_) {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  }
  return controller_;
}

void LocalHaptics::Play(HapticKind kind) {
  if (!IsKnownHapticKind(kind)) {
    Log::Warning("haptics: unknown haptic kind " + std::to_string(static_cast<int32_t>(kind)) +
                 " is not played");
    return;
  }
  if (kind == HapticKind::None) return;
  if (SDL_GameController* gc = FindController()) {
    Rumble r = RumbleFor(kind);
    if (SDL_GameControllerRumble(gc, r.low, r.high, r.ms) == 0) return;
    Log::Info(LogLine(kind, " (the controller cannot rumble)"));
    return;
  }
  Log::Info(LogLine(kind, ""));
}

const std::string& LocalHaptics::LogLine(HapticKind kind, std::string_view tail) {
  // Made once a kind: a busy stage plays one every few frames, and a frame allocates nothing.
  static std::array<std::string, 2 * kKinds> lines;
  size_t at = static_cast<size_t>(kind) * 2 + (tail.empty() ? 0 : 1);
  if (lines[at].empty())
    lines[at] = "haptic: " + std::string(HapticKindName(kind)) + std::string(tail);
  return lines[at];
}

namespace {

Haptics& MachineHaptics() {
  static LocalHaptics local;
  return local;
}

// This machine's haptics serve whenever nothing else was installed.
const bool kDefaultSet = (Haptics::SetDefault(&MachineHaptics), true);

}  // namespace

}  // namespace engine::sdk
