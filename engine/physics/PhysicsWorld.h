#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/FrameSystem.h"

namespace engine {

class PhysicsBody;

// The one physics world. Every fixed step it syncs moved transforms to their bodies, steps the
// simulation once by the fixed step, writes dynamic bodies back to their transforms, and scans
// the contacts once to deliver trigger and collision enter/exit to the components on the
// colliders' objects. It joins the Application's frame loop when its first body enters.
class PhysicsWorld : public FrameSystem {
 public:
  static PhysicsWorld& Get();

  void FixedStep(float dt) override { Step(dt); }
  // One step outside the frame loop (benchmarks, tools); the frame loop calls it through
  // FixedStep.
  void Step(float dt);

  // Drops every body and contact and starts from an empty world; bodies still alive are
  // reported, since their components should have left the world first.
  void Reset();

  size_t bodyCount() const;
  // The bodies in the world, in no particular order (benchmarks mirror them on plain Bullet).
  const std::vector<PhysicsBody*>& bodies() const;

  // Used by the physics components.
  void Add(PhysicsBody* body);
  // Leaves the world; its contacts end without exit events.
  void Remove(PhysicsBody* body);
  // Re-enters after a change of kind, shape or trigger flag; its contacts go on.
  void Readd(PhysicsBody* body);
  void OnLayerMatrixChanged(uint32_t layers);
  // A body was given a MovePosition or MoveRotation for the next step.
  void NotePendingMove(PhysicsBody* body);
  void OnGravityChanged();

 private:
  struct Impl;
  PhysicsWorld();
  ~PhysicsWorld() override;
  void SyncToBodies();
  void ApplyPendingMove(PhysicsBody* body);
  void SyncFromBodies();
  void ScanContacts();
  void DeliverEvents();
  void Purge(PhysicsBody* body);
  void RefreshFilter(PhysicsBody* body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
