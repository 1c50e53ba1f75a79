#include "game/levels/FieldShape.h"

#include <utility>

#include "engine/data/TypeBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleMeshes.h"

void FieldShape::InitOnce(std::function<engine::Vector3()> holePositionGetter,
                          GameLocation* location, bool currentLocation) {
  holePos = std::move(holePositionGetter);
  correspondingLocation = location;
  if (currentLocation) active = true;
  GameEvents::LocationStarted.Join<&FieldShape::GameEvents_LocationStarted>(this);
  FixedUpdate();
}

void FieldShape::FixedUpdate() {
  if (active && floor && holePos) floor->SetPosition(holePos());
}

void FieldShape::OnDisable() {
  GameEvents::LocationStarted.Leave<&FieldShape::GameEvents_LocationStarted>(this);
}

void FieldShape::GameEvents_LocationStarted(GameLocation* const& location) {
  // A field shape whose location is gone is no longer anyone's.
  active = location != nullptr && correspondingLocation.get() == location;
  if (!active && floor) floor->SetLocalPosition(kParkedFloor);
}

namespace {
// The field's floor: it must cover the whole field from anywhere the hole can be on it, and no
// more, so that the floors of neighbouring locations never meet.
constexpr float kFieldFloorHalfSize = 16.0f;

const bool kRegistered = [] {
  engine::MeshLibrary::Register("FieldFloor", [] {
    return engine::Mesh::PlateWithOpening(kFieldFloorHalfSize, HoleMeshes::kOpeningRadius, 64);
  });
  return true;
}();
}  // namespace

ENGINE_REGISTER_TYPE_WITH(FieldShape, "FieldShape", [](engine::TypeBuilder<FieldShape>& t) {
  t.Field("floor", &FieldShape::floor);
});
