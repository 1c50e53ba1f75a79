#include "game/gameplay/GameLocation.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/content/ContentCheck.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/BoxBehaviour.h"

engine::Vector3 GameLocation::EntryPoint() const {
  return entryPoint ? entryPoint->position() : transform()->position();
}

void GameLocation::Awake() {
  if (floor) floor->SetActive(false);
  if (entryPoint) entryPoint->gameObject()->SetActive(false);
  boxes_ = gameObject()->GetComponentsInChildren<BoxBehaviour>(true);
  boxRefs_.assign(boxes_.begin(), boxes_.end());
  boxesCollectableGoal_ = 0;
  for (BoxBehaviour* b : boxes_)
    if (b->collectable) ++boxesCollectableGoal_;
}

void GameLocation::ActivatePhysics(std::function<engine::Vector3()> /*holePosition*/) {
  for (auto& ref : boxRefs_) {
    BoxBehaviour* box = ref.get();
    if (box == nullptr) continue;
    box->ActivatePhysics(false);
    box->BoxFell.Join<&GameLocation::Box_BoxFell>(this);
  }
}

void GameLocation::DisablePhysics() {
  for (auto& ref : boxRefs_) {
    BoxBehaviour* box = ref.get();
    if (box == nullptr) continue;
    box->DisablePhysics();
    box->BoxFell.Leave<&GameLocation::Box_BoxFell>(this);
  }
}

void GameLocation::Box_BoxFell(BoxBehaviour* const& box) {
  BoxFellOnLocation.Raise(box);
  GameEvents::InvokeBoxFell(this, box);
}

void GameLocation::OnDestroy() {
  Destroyed.Raise(this);
}

namespace {

struct FloorExtent {
  float minX, maxX, minZ, maxZ, topY;
};

// The floor's mesh bounds in the location's own space; false when it has no mesh to measure.
bool MeasureFloor(const GameLocation& location, FloorExtent& out) {
  engine::GameObject* floor = location.floor.get();
  auto* filter = floor ? floor->GetComponent<engine::MeshFilter>() : nullptr;
  if (filter == nullptr || !filter->mesh) return false;
  engine::Vector3 lo = filter->mesh->boundsMin(), hi = filter->mesh->boundsMax();
  constexpr float inf = std::numeric_limits<float>::infinity();
  out = {inf, -inf, inf, -inf, -inf};
  for (int i = 0; i < 8; ++i) {
    engine::Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    engine::Vector3 p =
        location.transform()->InverseTransformPoint(floor->transform()->TransformPoint(corner));
    out.minX = std::min(out.minX, p.x);
    out.maxX = std::max(out.maxX, p.x);
    out.minZ = std::min(out.minZ, p.z);
    out.maxZ = std::max(out.maxZ, p.z);
    out.topY = std::max(out.topY, p.y);
  }
  return true;
}

std::string PositionText(engine::Vector3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "[%g, %g, %g]", p.x, p.y, p.z);
  return text;
}

// A stage ends only when every collectable box has fallen or the launches run out; content that
// makes either impossible would leave the player stuck.
void CheckLocation(const GameLocation& location, engine::ContentCheck& check) {
  if (location.launchNumberLimit < 1)
    check.Problem("launchNumberLimit", "must be at least 1, or a limited stage fails at once");
  std::vector<BoxBehaviour*> boxes =
      location.gameObject()->GetComponentsInChildren<BoxBehaviour>(true);
  int collectable = 0;
  FloorExtent floor{};
  bool measured = MeasureFloor(location, floor);
  for (BoxBehaviour* box : boxes) {
    if (!box->collectable) continue;
    ++collectable;
    if (!measured) continue;
    engine::Vector3 p = location.transform()->InverseTransformPoint(box->transform()->position());
    bool outside = p.x < floor.minX || p.x > floor.maxX || p.z < floor.minZ || p.z > floor.maxZ;
    bool below = p.y < floor.topY;
    if (outside || below)
      check.Problem("floor", "the collectable box " + box->transform()->Path() + " at " +
                                 PositionText(p) + " is " +
                                 (outside ? "outside the floor" : "below the floor") +
                                 ", so the stage can never be cleared");
  }
  if (collectable == 0) check.Problem("", "no collectable box, so the stage can never be cleared");
}

}  // namespace

ENGINE_REGISTER_TYPE_WITH(GameLocation, "GameLocation", [](engine::TypeBuilder<GameLocation>& t) {
  t.Field("entryPoint", &GameLocation::entryPoint)
      .Field("floor", &GameLocation::floor)
      .Field("launchNumberLimit", &GameLocation::launchNumberLimit)
      .Field("keylocation", &GameLocation::keylocation)
      .Check(&CheckLocation);
});
