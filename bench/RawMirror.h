#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/physics/CollisionPools.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

// The engine's physics bodies copied onto a plain Bullet world: the same kinds, shapes (copied),
// mass, inertia, surface and combine settings, damping, sleep thresholds, continuous collision,
// flags, filters and poses, so that stepping it is the raw cost of the same simulation.
//
// Replaying a game (Record, then Replay): while the engine steps, the mirror watches each step
// and records what the game did to the bodies between Bullet's steps (velocity changes, forces,
// bodies taken out); the raw side then starts from the engine's state at the start of the run
// and steps with the same changes applied. Bodies chosen as driven (the engine's kinematic
// ones, and any dynamic ones the caller names) take the pose, speed and sleep the engine gave
// them before each step, and keep their kind: a driven dynamic body still sweeps.
class RawMirror : public engine::PhysicsWorld::StepObserver {
 public:
  // `driven(body)`: whether a dynamic body is steered to the engine's state every step.
  template <class Driven>
  explicit RawMirror(Driven driven) {
    world.setGravity(btVector3(0, engine::Physics::gravity().y, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // The solver works as hard as the engine's (the breaking threshold is Bullet's global).
    world.getSolverInfo().m_numIterations = engine::Physics::solver().iterations;
    world.getSolverInfo().m_leastSquaresResidualThreshold =
        engine::Physics::solver().residualThreshold;
    uint32_t lo = ~0u, hi = 0;
    for (engine::PhysicsBody* pb : engine::PhysicsWorld::Get().bodies()) {
      lo = std::min(lo, pb->id());
      hi = std::max(hi, pb->id());
    }
    firstId_ = lo;
    slotOfId_.assign(lo <= hi ? hi - lo + 1 : 0, -1);
    for (engine::PhysicsBody* pb : engine::PhysicsWorld::Get().bodies()) {
      const btRigidBody& e = pb->bt();
      bool kinematic = pb->mode() == engine::PhysicsBody::Mode::Kinematic;
      bool follows = kinematic || (pb->mode() == engine::PhysicsBody::Mode::Dynamic && driven(pb));
      float mass = kinematic || e.getInvMass() == 0 ? 0.0f : 1.0f / e.getInvMass();
      btCollisionShape* shape = Clone(e.getCollisionShape());
      btRigidBody::btRigidBodyConstructionInfo info(
          mass, nullptr, shape, mass > 0 ? e.getLocalInertia() : btVector3(0, 0, 0));
      info.m_startWorldTransform = e.getWorldTransform();
      auto body = std::make_unique<btRigidBody>(info);
      body->setCollisionFlags(e.getCollisionFlags());
      body->setFlags(e.getFlags());
      body->setGravity(e.getGravity());
      body->setFriction(e.getFriction());
      body->setRestitution(e.getRestitution());
      body->setRollingFriction(e.getRollingFriction());
      body->setSpinningFriction(e.getSpinningFriction());
      body->setUserIndex2(e.getUserIndex2());
      body->setUserIndex(e.getUserIndex());
      body->setDamping(e.getLinearDamping(), e.getAngularDamping());
      body->setSleepingThresholds(e.getLinearSleepingThreshold(), e.getAngularSleepingThreshold());
      body->setCcdMotionThreshold(e.getCcdMotionThreshold());
      body->setCcdSweptSphereRadius(e.getCcdSweptSphereRadius());
      body->setContactProcessingThreshold(e.getContactProcessingThreshold());
      body->setLinearFactor(e.getLinearFactor());
      body->setAngularFactor(e.getAngularFactor());
      body->setLinearVelocity(e.getLinearVelocity());
      body->setAngularVelocity(e.getAngularVelocity());
      body->setDeactivationTime(e.getDeactivationTime());
      body->forceActivationState(e.getActivationState());
      const btBroadphaseProxy* proxy = e.getBroadphaseHandle();
      world.addRigidBody(body.get(), proxy ? proxy->m_collisionFilterGroup : 1,
                         proxy ? proxy->m_collisionFilterMask : -1);
      int slot = static_cast<int>(links_.size());
      slotOfId_[pb->id() - firstId_] = slot;
      links_.push_back({body.get(), follows, mass > 0});
      bodies.push_back(std::move(body));
    }
    seen_.assign(links_.size(), -1);
    lastVelocity_.assign(links_.size(), {});
  }
  ~RawMirror() override {
    if (engine::PhysicsWorld::Get().stepObserver() == this)
      engine::PhysicsWorld::Get().SetStepObserver(nullptr);
    for (auto& b : bodies)
      if (b->isInWorld()) world.removeRigidBody(b.get());
  }

  // Starts watching the engine's steps from its state now.
  void Record() {
    steps_ = 0;
    changes_.clear();
    stepStarts_.clear();
    start_.clear();
    watchSeconds_ = 0;
    ForEachLive([&](engine::PhysicsBody* pb, int slot) {
      const btRigidBody& e = pb->bt();
      start_.push_back({slot, e.getWorldTransform(), e.getLinearVelocity(), e.getAngularVelocity(),
                        e.getActivationState(), e.getDeactivationTime()});
      lastVelocity_[static_cast<size_t>(slot)] = {e.getLinearVelocity(), e.getAngularVelocity(),
                                                  e.getActivationState()};
    });
    engine::PhysicsWorld::Get().SetStepObserver(this);
  }
  // Stops watching. Returns the seconds the watching itself took, not the engine's.
  double StopRecording() {
    engine::PhysicsWorld::Get().SetStepObserver(nullptr);
    return watchSeconds_;
  }

  // Puts the raw bodies where the engine's were when recording began and takes out those it
  // no longer simulates. Not part of the raw cost.
  void PrepareReplay() {
    for (Link& l : links_) l.live = false;
    for (const State& s : start_) {
      Link& l = links_[static_cast<size_t>(s.slot)];
      l.live = true;
      btRigidBody* b = l.raw;
      b->setWorldTransform(s.transform);
      b->setInterpolationWorldTransform(s.transform);
      b->setLinearVelocity(s.velocity);
      b->setAngularVelocity(s.angularVelocity);
      b->setDeactivationTime(s.deactivationTime);
      if (b->getActivationState() != s.activation) b->forceActivationState(s.activation);
    }
    for (Link& l : links_)
      if (!l.live && l.dynamic && l.raw->isInWorld()) world.removeRigidBody(l.raw);
    // The bodies the engine took out before each step.
    removals_.clear();
    removalStarts_.clear();
    std::fill(seen_.begin(), seen_.end(), -1);
    for (const State& s : start_) seen_[static_cast<size_t>(s.slot)] = 0;
    for (int k = 0; k < steps_; ++k) {
      removalStarts_.push_back(removals_.size());
      for (size_t i = stepStarts_[static_cast<size_t>(k)]; i < ChangesEnd(k); ++i)
        seen_[static_cast<size_t>(changes_[i].slot)] = k + 1;
      for (size_t slot = 0; slot < links_.size(); ++slot)
        if (seen_[slot] == k && links_[slot].dynamic && !links_[slot].follows)
          removals_.push_back(static_cast<int>(slot));
    }
    removalStarts_.push_back(removals_.size());
  }
  int recordedSteps() const { return steps_; }

  // Step k of the recording, as the engine's step k was given to Bullet.
  void Replay(int k, float dt) {
    auto at = static_cast<size_t>(k);
    for (size_t i = removalStarts_[at]; i < removalStarts_[at + 1]; ++i) {
      btRigidBody* b = links_[static_cast<size_t>(removals_[i])].raw;
      if (b->isInWorld()) world.removeRigidBody(b);
    }
    for (size_t i = stepStarts_[at]; i < ChangesEnd(k); ++i) {
      const Change& c = changes_[i];
      btRigidBody* b = links_[static_cast<size_t>(c.slot)].raw;
      if (c.driven) {
        b->setWorldTransform(c.transform);
        b->setLinearVelocity(c.velocity);
        b->setAngularVelocity(c.angularVelocity);
      } else {
        b->setLinearVelocity(b->getLinearVelocity() + c.velocity);
        b->setAngularVelocity(b->getAngularVelocity() + c.angularVelocity);
      }
      if (!c.force.isZero()) b->applyCentralForce(c.force);
      if (!c.torque.isZero()) b->applyTorque(c.torque);
      if (c.activation >= 0 && b->getActivationState() != c.activation)
        b->forceActivationState(c.activation);
    }
    world.stepSimulation(dt, 0);
  }
  // One step with no recording (no game acts on the bodies).
  void Step(float dt) { world.stepSimulation(dt, 0); }

  void BeforeSimulation() override {
    auto t0 = std::chrono::steady_clock::now();
    stepStarts_.push_back(changes_.size());
    ForEachLive([&](engine::PhysicsBody* pb, int slot) {
      const btRigidBody& e = pb->bt();
      const Link& l = links_[static_cast<size_t>(slot)];
      Change c;
      c.slot = slot;
      c.driven = l.follows;
      const Velocity& last = lastVelocity_[static_cast<size_t>(slot)];
      // A driven body sleeps as the engine's did; the others only where the game woke or put
      // them to sleep, since Bullet decides the rest on both sides alike.
      c.activation = e.getActivationState();
      if (!l.follows && c.activation == last.activation) c.activation = -1;
      if (l.follows) {
        c.transform = e.getWorldTransform();
        c.velocity = e.getLinearVelocity();
        c.angularVelocity = e.getAngularVelocity();
      } else {
        c.velocity = e.getLinearVelocity() - last.linear;
        c.angularVelocity = e.getAngularVelocity() - last.angular;
      }
      c.force = e.getTotalForce();
      c.torque = e.getTotalTorque();
      changes_.push_back(c);
    });
    ++steps_;
    watchSeconds_ += Seconds(t0);
  }
  void AfterSimulation() override {
    auto t0 = std::chrono::steady_clock::now();
    ForEachLive([&](engine::PhysicsBody* pb, int slot) {
      const btRigidBody& e = pb->bt();
      lastVelocity_[static_cast<size_t>(slot)] = {e.getLinearVelocity(), e.getAngularVelocity(),
                                                  e.getActivationState()};
    });
    watchSeconds_ += Seconds(t0);
  }

  // A copy of an engine shape: the engine rebuilds its shapes when bodies change kind.
  btCollisionShape* Clone(const btCollisionShape* from) {
    std::unique_ptr<btCollisionShape> out;
    switch (from->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        auto* box = static_cast<const btBoxShape*>(from);
        out =
            std::make_unique<btBoxShape>(box->getHalfExtentsWithMargin() / box->getLocalScaling());
        break;
      }
      case SPHERE_SHAPE_PROXYTYPE:
        out = std::make_unique<btSphereShape>(static_cast<const btSphereShape*>(from)->getRadius() /
                                              from->getLocalScaling().x());
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        auto* c = static_cast<const btCapsuleShape*>(from);
        float r = c->getRadius(), h = 2 * c->getHalfHeight();
        if (c->getUpAxis() == 0) {
          out = std::make_unique<btCapsuleShapeX>(r, h);
        } else if (c->getUpAxis() == 2) {
          out = std::make_unique<btCapsuleShapeZ>(r, h);
        } else {
          out = std::make_unique<btCapsuleShape>(r, h);
        }
        break;
      }
      case CONVEX_HULL_SHAPE_PROXYTYPE: {
        auto* h = static_cast<const btConvexHullShape*>(from);
        out = std::make_unique<btConvexHullShape>(&h->getUnscaledPoints()[0].x(), h->getNumPoints(),
                                                  sizeof(btVector3));
        break;
      }
      case COMPOUND_SHAPE_PROXYTYPE: {
        auto* c = static_cast<const btCompoundShape*>(from);
        auto compound = std::make_unique<btCompoundShape>(true, c->getNumChildShapes());
        for (int i = 0; i < c->getNumChildShapes(); ++i)
          compound->addChildShape(c->getChildTransform(i), Clone(c->getChildShape(i)));
        out = std::move(compound);
        break;
      }
      default:
        // Triangle meshes keep their shared, cooked tree; their geometry outlives the scene.
        return const_cast<btCollisionShape*>(from);
    }
    if (from->getShapeType() != COMPOUND_SHAPE_PROXYTYPE &&
        from->getShapeType() != SPHERE_SHAPE_PROXYTYPE &&
        from->getShapeType() != CAPSULE_SHAPE_PROXYTYPE)
      out->setLocalScaling(from->getLocalScaling());
    out->setMargin(from->getMargin());
    shapes.push_back(std::move(out));
    return shapes.back().get();
  }
  RawMirror(const RawMirror&) = delete;
  RawMirror& operator=(const RawMirror&) = delete;

  // The engine's pair rules: layer groups and masks; two triggers never pair, nor two solid
  // bodies the solver cannot move.
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
          (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
        return false;
      auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      bool ta = (a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
      bool tb = (b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
      if (ta && tb) return false;
      if (!ta && !tb && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject())
        return false;
      return true;
    }
  };

  // The engine's pool sizes: a pool run dry takes from the heap on either side alike.
  btDefaultCollisionConfiguration config{engine::CollisionPools::Construction()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

 private:
  struct Link {
    btRigidBody* raw;
    bool follows;
    bool dynamic;
    bool live = true;
  };
  struct Velocity {
    btVector3 linear{0, 0, 0}, angular{0, 0, 0};
    int activation = 0;
  };
  // A body as recording began.
  struct State {
    int slot;
    btTransform transform;
    btVector3 velocity, angularVelocity;
    int activation;
    float deactivationTime;
  };
  // What a step was given: for a driven body its state, for the others the game's change of
  // velocity since Bullet's last step; and the forces for the step, either way.
  struct Change {
    int slot = 0;
    bool driven = false;
    int activation = 0;
    btTransform transform;
    btVector3 velocity, angularVelocity, force, torque;
  };

  // The engine's moving bodies that the mirror has as the same kind: driven ones that still
  // move, and dynamic ones still dynamic.
  template <class F>
  void ForEachLive(F f) {
    for (engine::PhysicsBody* pb : engine::PhysicsWorld::Get().bodies()) {
      if (pb->id() < firstId_ || pb->id() - firstId_ >= slotOfId_.size()) continue;
      int slot = slotOfId_[pb->id() - firstId_];
      if (slot < 0) continue;
      const Link& l = links_[static_cast<size_t>(slot)];
      bool same = l.follows ? pb->mode() != engine::PhysicsBody::Mode::Static
                            : l.dynamic && pb->mode() == engine::PhysicsBody::Mode::Dynamic;
      if (same) f(pb, slot);
    }
  }
  size_t ChangesEnd(int k) const {
    auto next = static_cast<size_t>(k) + 1;
    return next < stepStarts_.size() ? stepStarts_[next] : changes_.size();
  }
  static double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  }

  uint32_t firstId_ = 0;
  std::vector<int> slotOfId_;
  std::vector<Link> links_;
  std::vector<Velocity> lastVelocity_;
  std::vector<State> start_;
  std::vector<Change> changes_;
  std::vector<size_t> stepStarts_;
  std::vector<int> removals_;
  std::vector<size_t> removalStarts_;
  std::vector<int> seen_;
  int steps_ = 0;
  double watchSeconds_ = 0;
};
