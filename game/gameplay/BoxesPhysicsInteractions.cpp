#include "game/gameplay/BoxesPhysicsInteractions.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleController.h"

using engine::Vector3;

void BoxesPhysicsInteractions::RegisterBoxCollider(BoxBehaviour* box) {
  AddBoxManuallyRequest.Raise(box);
}

void BoxesPhysicsInteractions::Awake() {
  // The one owner of the shared tuning in a scene sets the solver's for every body.
  if (physicsConfig) physicsConfig->ApplySolver();
  GameEvents::LocationStarted.Join<&BoxesPhysicsInteractions::GameEvents_LocationStarted>(this);
  if (HoleController* hole = holeController.get()) {
    hole->BoxCollideEnter.Join<&BoxesPhysicsInteractions::HoleController_BoxCollideEnter>(this);
    hole->BoxCollideExit.Join<&BoxesPhysicsInteractions::HoleController_BoxCollideExit>(this);
    hole->BoxTriggerEnter.Join<&BoxesPhysicsInteractions::HoleController_BoxTriggerEnter>(this);
    hole->BoxTriggerExit.Join<&BoxesPhysicsInteractions::HoleController_BoxTriggerExit>(this);
  }
  AddBoxManuallyRequest.Join<&BoxesPhysicsInteractions::AddBoxManually>(this);
}

void BoxesPhysicsInteractions::Add(BoxBehaviour* box) {
  if (box == nullptr) return;
  engine::Collider* c = box->ColliderComponent();
  if (c == nullptr || index_.count(c) != 0) return;
  index_.emplace(c, entries_.size());
  entries_.push_back({c, box});
}

BoxBehaviour* BoxesPhysicsInteractions::FindBox(engine::Collider* collider) const {
  auto it = index_.find(collider);
  if (it == index_.end()) return nullptr;
  // A destroyed collider's address may be reused; the entry's refs tell.
  const Entry& e = entries_[it->second];
  return e.collider.get() == collider ? e.box.get() : nullptr;
}

void BoxesPhysicsInteractions::GameEvents_LocationStarted(GameLocation* const& location) {
  entries_.clear();
  index_.clear();
  if (location == nullptr) return;
  for (BoxBehaviour* box : location->Boxes()) Add(box);
}

void BoxesPhysicsInteractions::AddBoxManually(BoxBehaviour* const& box) {
  Add(box);
}

void BoxesPhysicsInteractions::HoleController_BoxTriggerEnter(engine::Collider* const& c,
                                                              const TriggerSource& source) {
  BoxBehaviour* box = FindBox(c);
  if (box == nullptr) return;
  switch (source) {
    case TriggerSource::Activator:
      box->ActivatePhysics(true);
      break;
    case TriggerSource::Sucker:
      box->SetStayingInSucker(true);
      break;
    case TriggerSource::Fall:
      // Counted before the fall is reported: the box that ends a stage must be in the total
      // the stage's end stores.
      GameEvents::InvokeCollectBlock();
      box->InvokeBoxFell();
      break;
  }
}

void BoxesPhysicsInteractions::HoleController_BoxTriggerExit(engine::Collider* const& c,
                                                             const TriggerSource& source) {
  if (source != TriggerSource::Sucker) return;
  if (BoxBehaviour* box = FindBox(c)) box->SetStayingInSucker(false);
}

void BoxesPhysicsInteractions::HoleController_BoxCollideEnter(engine::Collider* const& c,
                                                              const CollideSource& source) {
  if (source != CollideSource::Floor) return;
  BoxBehaviour* box = FindBox(c);
  if (box && c->gameObject()->activeInHierarchy()) box->SetStayingOnGround(true);
}

void BoxesPhysicsInteractions::HoleController_BoxCollideExit(engine::Collider* const& c,
                                                             const CollideSource& source) {
  if (source != CollideSource::Floor) return;
  BoxBehaviour* box = FindBox(c);
  if (box && c->gameObject()->activeInHierarchy()) box->SetStayingOnGround(false);
}

void BoxesPhysicsInteractions::FixedUpdate() {
  HoleController* hole = holeController.get();
  for (const Entry& e : entries_) {
    BoxBehaviour* box = e.box.get();
    if (box == nullptr) return;  // destroyed with its level: the next start clears the cache
    engine::Rigidbody* body = box->RigidbodyComponent();
    // Kinematic and inactive bodies take no part: forces on them do nothing. Nor does a body
    // asleep outside the pull: it has no speed for the kick or the friction to act on.
    if (body == nullptr || body->isKinematic() || !box->gameObject()->activeInHierarchy() ||
        (body->IsSleeping() && !box->StayingInSucker()))
      continue;
    float vy = std::fabs(body->velocity().y);
    float dv = vy > 0.5f ? -0.3f : 0.0f;
    if (vy > 2.0f) dv -= 0.6f;
    box->AddForce({0.0f, dv, 0.0f}, engine::ForceMode::VelocityChange);
    if (box->StayingOnGround()) box->ApplyFloorFriction();
    if (box->StayingInSucker() && hole != nullptr && physicsConfig) {
      Vector3 d = (hole->HolePosition() - box->transform()->position()).normalized();
      box->AddForce(d * physicsConfig->boxSuckForce + physicsConfig->boxHoleGravity,
                    engine::ForceMode::Acceleration);
    }
  }
}

ENGINE_REGISTER_TYPE_WITH(BoxesPhysicsInteractions, "BoxesPhysicsInteractions",
                          [](engine::TypeBuilder<BoxesPhysicsInteractions>& t) {
                            t.Field("physicsConfig", &BoxesPhysicsInteractions::physicsConfig)
                                .Field("holeController", &BoxesPhysicsInteractions::holeController);
                          });
