#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/FrameSystem.h"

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

  // Both count the bodies that were told to leave as gone.
  size_t bodyCount();
  // The bodies in the world, in no particular order (benchmarks mirror them on plain Bullet).
  const std::vector<PhysicsBody*>& bodies();
  // Pairs of bodies whose bounds overlap (benchmarks report it).
  size_t pairCount();

  // Used by the physics components.
  void Add(PhysicsBody* body);
  // Leaves the world; its contacts end without exit events.
  void Remove(PhysicsBody* body);
  // Leaves the world with the others told to leave, before anything else looks at the world or
  // the body goes: a level torn down drops its bodies' pairs in one pass, not one pass each.
  // For bodies whose objects are being destroyed, which nothing brings back.
  void Leave(PhysicsBody* body);
  // Re-enters after a change of kind, shape or trigger flag; its contacts go on.
  void Readd(PhysicsBody* body);
  void OnLayerMatrixChanged(uint32_t layers);
  // A body was given a MovePosition or MoveRotation for the next step.
  void NotePendingMove(PhysicsBody* body);
  void OnGravityChanged();
  // Applies to the next step; manifolds already made keep the thresholds they were made with.
  void OnSolverChanged();

  // Sees each step either side of Bullet's own: benchmarks record what the game did to the
  // bodies, to replay it on plain Bullet.
  class StepObserver {
   public:
    virtual ~StepObserver() = default;
    // The bodies are synced, and the game's forces and velocity changes for the step are in.
    virtual void BeforeSimulation() = 0;
    // Bullet has stepped; nothing is written back or reported yet.
    virtual void AfterSimulation() = 0;
  };
  // One at a time; null to stop. A Reset drops it.
  void SetStepObserver(StepObserver* observer);
  StepObserver* stepObserver() const;

 private:
  struct Impl;
  PhysicsWorld();
  ~PhysicsWorld() override;
  void SyncToBodies();
  void ApplyPendingMove(PhysicsBody* body);
  void SyncFromBodies();
  void ScanContacts();
  void DeliverEvents();
  void RemoveLeaving();
  // Out of Bullet and the world's list of bodies; the lists of moves are the caller's.
  void Unlist(PhysicsBody* body);
  void Purge(PhysicsBody* body);
  void DropPairsOfLeftBodies();
  void RefreshFilter(PhysicsBody* body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
