#include "game/sequences/ParticleEventAction.h"

namespace Quillmoor {

void ParticleEventAction::Do() {
  if (!_particle || !_parent) return;
  _particle->Instantiate(_parent.get());
}

void ParticleEventAction::Describe(engine::TypeBuilder<ParticleEventAction>& t) {
  t.Implements<IEventAction>()
      .Field("_particle", &ParticleEventAction::_particle)
      .Field("_parent", &ParticleEventAction::_parent);
}
ENGINE_REGISTER_TYPE(ParticleEventAction, "ParticleEventAction");

}  // namespace Quillmoor
