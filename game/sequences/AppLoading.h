#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/ui/Image.h"

namespace Quillmoor {

// The fixed start-up: the gameplay type drawn once, the ad module brought to life, then the
// game scene loaded in place of this one while the bar shows its progress. A game scene that
// does not load ends the run as a failure.
class AppLoading : public engine::Component {
 public:
  static constexpr int kGameSceneIndex = 1;

  int32_t targetFps = 60;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::GameObject> adModule;

  void Start() override;
  void Update() override;

  const engine::AsyncOperation* loader() const { return loader_.get(); }

 private:
  engine::Routine StartUp();

  std::shared_ptr<engine::AsyncOperation> loader_;
  bool gaveUp_ = false;
};

}  // namespace Quillmoor
