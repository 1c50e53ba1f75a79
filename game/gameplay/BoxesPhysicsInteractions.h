#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/CollideSource.h"
#include "game/gameplay/PhysicsConfig.h"
#include "game/gameplay/TriggerSource.h"

class BoxBehaviour;
class GameLocation;
class HoleController;

// Turns the hole's zone contacts into box physics: waking, suction, floor friction, falls.
class BoxesPhysicsInteractions : public engine::Component {
 public:
  std::shared_ptr<PhysicsConfig> physicsConfig;
  engine::Ref<HoleController> holeController;

  static inline engine::StaticEvent<BoxBehaviour*> AddBoxManuallyRequest;
  // Adds a box created after its location started (a key) to the live instance's cache.
  static void RegisterBoxCollider(BoxBehaviour* box);

  BoxBehaviour* FindBox(engine::Collider* collider) const;
  size_t cachedBoxCount() const { return entries_.size(); }

  void Awake() override;
  void FixedUpdate() override;

 private:
  struct Entry {
    engine::Ref<engine::Collider> collider;
    engine::Ref<BoxBehaviour> box;
  };

  void GameEvents_LocationStarted(GameLocation* const& location);
  void HoleController_BoxCollideEnter(engine::Collider* const& c, const CollideSource& s);
  void HoleController_BoxCollideExit(engine::Collider* const& c, const CollideSource& s);
  void HoleController_BoxTriggerEnter(engine::Collider* const& c, const TriggerSource& s);
  void HoleController_BoxTriggerExit(engine::Collider* const& c, const TriggerSource& s);
  void AddBoxManually(BoxBehaviour* const& box);
  void Add(BoxBehaviour* box);

  // Insertion order for the physics pass, a hash index for the zone contacts.
  std::vector<Entry> entries_;
  std::unordered_map<const engine::Collider*, size_t> index_;
};
