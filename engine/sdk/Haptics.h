#pragma once

#include "engine/sdk/HapticKind.h"

namespace engine::sdk {

// The haptics service: plays one-shot haptics. The game reaches it through Instance(), which
// the program (or a test) points at an implementation.
class Haptics {
 public:
  virtual ~Haptics() = default;

  // Plays a haptic of `kind`; None plays nothing. There is no fallback to a plain vibration.
  virtual void Play(HapticKind kind) = 0;

  // The installed service; the platform's default when nothing was installed (the machine's
  // haptics), or one that plays nothing on a build without a platform.
  static Haptics& Instance();
  // Installs `haptics` (not owned; it must outlive its use). Null brings back the default.
  static void SetInstance(Haptics* haptics);
  // The platform names its haptics from its own files, so this layer needs none of them.
  using DefaultSource = Haptics& (*)();
  static void SetDefault(DefaultSource source);
};

}  // namespace engine::sdk
