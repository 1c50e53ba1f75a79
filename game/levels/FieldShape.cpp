#include "game/levels/FieldShape.h"

#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleMeshes.h"

void FieldShape::InitOnce(std::function<engine::Vector3()> holePositionGetter,
                          GameLocation* location, bool currentLocation) {
  holePos = std::move(holePositionGetter);
  correspondingLocation = location;
  if (currentLocation) active = true;
  OpenFloor(active);
  GameEvents::LocationStarted.Join<&FieldShape::GameEvents_LocationStarted>(this);
  FixedUpdate();
}

void FieldShape::Follow() {
  active = true;
  OpenFloor(true);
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
  OpenFloor(active);
  if (!active && floor) floor->SetLocalPosition(kParkedFloor);
  // Under the hole at once, which is on the entry point by now: a frame without a physics step
  // would show the opening where the floor lay.
  if (active) FixedUpdate();
}

void FieldShape::OpenFloor(bool open) {
  auto* filter = floor ? floor->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
  if (filter == nullptr || open == !whole_) return;
  auto whole = engine::MeshLibrary::Get("FieldFloorWhole");
  if (open) {
    // A mesh given to the floor meanwhile (by a sub-theme) is kept.
    if (filter->mesh == whole) filter->mesh = std::move(openFloor_);
    openFloor_.reset();
  } else {
    // Without the hole under it the opening would show the depths below the field.
    openFloor_ = std::move(filter->mesh);
    filter->mesh = std::move(whole);
  }
  whole_ = !open;
}

namespace {
// The field's floor: it must cover the whole field from anywhere the hole can be on it, and no
// more, so that the floors of neighbouring locations never meet.
constexpr float kFieldFloorHalfSize = 16.0f;

const bool kRegistered = [] {
  engine::MeshLibrary::Register("FieldFloor", [] {
    return engine::Mesh::PlateWithOpening(kFieldFloorHalfSize, HoleMeshes::kOpeningRadius, 64);
  });
  engine::MeshLibrary::Register("FieldFloorWhole", [] {
    auto mesh = engine::Mesh::Quad();
    mesh->SetName("FieldFloorWhole");
    for (engine::Vector3& v : mesh->vertices) v = v * (2.0f * kFieldFloorHalfSize);
    return mesh;
  });
  return true;
}();
}  // namespace

ENGINE_REGISTER_TYPE_WITH(FieldShape, "FieldShape", [](engine::TypeBuilder<FieldShape>& t) {
  t.Field("floor", &FieldShape::floor);
});
