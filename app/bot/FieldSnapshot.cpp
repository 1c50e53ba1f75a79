#include "app/bot/FieldSnapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/KeyBehaviour.h"
#include "game/gameplay/StarBehaviour.h"

using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 Flat(Vector3 v) {
  return {v.x, v.z};
}

// Whether a collider spanning [bottom, top] in height reaches the hole, which slides at 0.
bool AtHoleHeight(float bottom, float top) {
  return bottom < 0.45f && top > -0.45f;
}

bool AddBox(FieldSnapshot& s, const engine::BoxCollider& box) {
  const engine::Transform* t = box.transform();
  Vector3 scale = t->lossyScale();
  Vector3 size = box.size();
  Vector3 half{std::fabs(scale.x * size.x) * 0.5f, std::fabs(scale.y * size.y) * 0.5f,
               std::fabs(scale.z * size.z) * 0.5f};
  Vector3 center = t->TransformPoint(box.center());
  Vector3 ax = t->right() * half.x;
  Vector3 ay = t->up() * half.y;
  Vector3 az = t->forward() * half.z;
  float tall = std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y);
  if (!AtHoleHeight(center.y - tall, center.y + tall)) return false;
  HoleSimulator::Rect r;
  r.center = Flat(center);
  if (std::fabs(t->up().y) > 0.99f) {
    // Upright: its footprint is the turned rectangle itself.
    Vector2 axis = Flat(t->right());
    float len = axis.magnitude();
    r.axis = len > 1e-4f ? axis / len : Vector2{1.0f, 0.0f};
    r.half = {half.x, half.z};
  } else {
    // Tipped over: the footprint's bounding rectangle.
    r.half = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  }
  s.rects.push_back(r);
  s.Include(r.center - Vector2{r.half.x + r.half.y, r.half.x + r.half.y});
  s.Include(r.center + Vector2{r.half.x + r.half.y, r.half.x + r.half.y});
  return true;
}

bool AddRound(FieldSnapshot& s, Vector3 center, float radius, float tall) {
  if (!AtHoleHeight(center.y - tall, center.y + tall)) return false;
  s.discs.push_back({Flat(center), radius});
  s.Include(Flat(center) - Vector2{radius, radius});
  s.Include(Flat(center) + Vector2{radius, radius});
  return true;
}

// A key left from the last stage is frozen with its collider off: the hole can no longer take it.
bool Takeable(const BoxBehaviour& box) {
  const engine::Collider* c = box.ColliderComponent();
  return box.gameObject()->activeInHierarchy() && c != nullptr && c->enabled();
}

float MaxAbs(Vector3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

void FieldSnapshot::Include(Vector2 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

FieldSnapshot FieldSnapshot::Of(const GameLocation& location, int holeLayer) {
  FieldSnapshot s;
  s.min = s.max = Flat(location.transform()->position());
  for (engine::Collider* c : location.gameObject()->GetComponentsInChildren<engine::Collider>()) {
    if (!c->enabled() || c->isTrigger()) continue;
    if (engine::Physics::GetIgnoreLayerCollision(c->gameObject()->layer(), holeLayer)) continue;
    if (c->gameObject()->GetComponent<BoxBehaviour>() != nullptr) continue;
    const engine::Transform* t = c->transform();
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
      AddBox(s, *box);
    } else if (auto* ball = dynamic_cast<engine::SphereCollider*>(c)) {
      float r = ball->radius() * MaxAbs(t->lossyScale());
      AddRound(s, t->TransformPoint(ball->center()), r, r);
    } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(c)) {
      // Its widest footprint, as a disc: a little cautious for a lying capsule.
      float r = std::max(capsule->radius(), capsule->height() * 0.5f) * MaxAbs(t->lossyScale());
      AddRound(s, t->TransformPoint(capsule->center()), r, r);
    }
  }
  for (BoxBehaviour* box : location.Boxes()) {
    if (!box->gameObject()->activeInHierarchy()) continue;
    Vector3 p = box->transform()->position();
    if (p.y < -0.2f) continue;  // already dropping in
    if (box->Collectable()) {
      s.collectables.push_back(Flat(p));
      s.Include(Flat(p));
    } else if (box->EndsGame()) {
      s.hazards.push_back(Flat(p));
      s.Include(Flat(p));
    } else if (box->GetComponent<StarBehaviour>() != nullptr && Takeable(*box)) {
      s.bonuses.push_back({Flat(p), false});
    }
  }
  // The key is spawned under the location, not among its boxes.
  for (KeyBehaviour* key : location.gameObject()->GetComponentsInChildren<KeyBehaviour>()) {
    BoxBehaviour* box = key->box.get();
    if (box == nullptr || !Takeable(*box)) continue;
    Vector3 p = box->transform()->position();
    if (p.y < -0.2f) continue;
    s.bonuses.push_back({Flat(p), true});
  }
  for (const Bonus& b : s.bonuses) s.Include(b.at);
  return s;
}

HoleSimulator FieldSnapshot::Simulator(HoleSimulator::Tuning tuning) const {
  HoleSimulator sim(tuning);
  for (const HoleSimulator::Rect& r : rects) sim.AddWall(r);
  for (const HoleSimulator::Disc& d : discs) sim.AddWall(d);
  return sim;
}
