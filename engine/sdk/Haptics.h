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

  // The installed service; the platform's own when nothing was installed.
  static Haptics& Instance();
  // Installs `haptics` (not owned; it must outlive its use). Null brings back the default.
  static void SetInstance(Haptics* haptics);
  // The platform's own service: controller rumble on the desktop, the browser's vibration on
  // the web. Each platform defines it in its own file.
  static Haptics& PlatformDefault();
};

}  // namespace engine::sdk
