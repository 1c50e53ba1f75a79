#pragma once

#include <memory>

#include "engine/content/Template.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/sequences/IEventAction.h"

namespace Quillmoor {

// Spawns an effect under a parent, placed as its template places it relative to the parent.
class ParticleEventAction : public IEventAction {
 public:
  std::shared_ptr<engine::Template> _particle;
  engine::Ref<engine::Transform> _parent;

  void Do() override;

  static void Describe(engine::TypeBuilder<ParticleEventAction>& t);
};

}  // namespace Quillmoor
