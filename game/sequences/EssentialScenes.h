#pragma once

namespace Quillmoor {

// What the game cannot be played without, for the scene loader to check: the loading scene
// starts the game, and the game scene holds the level loader, the flow from stage to stage, the
// hole and its launch input. A scene of the build that lacks one does not load, and a game scene
// that does not load ends the run (AppLoading). The game run, the verifier and the validator
// declare these before loading anything.
class EssentialScenes {
 public:
  static void Require();
};

}  // namespace Quillmoor
