#pragma once

#include <memory>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/AsyncOperation.h"
#include "game/sequences/ISequence.h"

namespace Quillmoor {

// Adds `_scene` to the loaded scenes over the next frames and ends when it is there.
class LoadSceneAsync : public ISequence {
 public:
  std::string _scene;
  std::shared_ptr<engine::AsyncOperation> _asyncOperation;

  void Init() override {}
  engine::Routine Do() override;

  static void Describe(engine::TypeBuilder<LoadSceneAsync>& t);
};

}  // namespace Quillmoor
