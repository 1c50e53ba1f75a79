#pragma once

namespace Quillmoor {

// The gameplay type of an installation (launches unlimited or limited), drawn on its first
// start and kept from then on.
class GameplayTypeDraw {
 public:
  // Stores 1 or 2, each with probability one half, when none is stored yet, and logs it.
  static void ChooseOnce();
};

}  // namespace Quillmoor
