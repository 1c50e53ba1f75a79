#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

// The engine's physics bodies copied onto a plain Bullet world: the same shapes (shared), mass,
// inertia, surface and combine settings, damping, sleep thresholds, continuous collision,
// flags, filters and poses, so that stepping it is the raw cost of the same simulation. Bodies
// chosen as driven (the engine's kinematic ones, and any the caller names) become kinematic
// here and follow poses replayed from the engine's run.
class RawMirror {
 public:
  // `driven(body)`: whether the body follows replayed poses.
  template <class Driven>
  explicit RawMirror(Driven driven) {
    world.setGravity(btVector3(0, engine::Physics::gravity().y, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    for (engine::PhysicsBody* pb : engine::PhysicsWorld::Get().bodies()) {
      const btRigidBody& e = pb->bt();
      bool follows = pb->mode() == engine::PhysicsBody::Mode::Kinematic || driven(pb);
      float mass = follows || e.getInvMass() == 0 ? 0.0f : 1.0f / e.getInvMass();
      btCollisionShape* shape = Clone(e.getCollisionShape());
      btRigidBody::btRigidBodyConstructionInfo info(
          mass, nullptr, shape, mass > 0 ? e.getLocalInertia() : btVector3(0, 0, 0));
      info.m_startWorldTransform = e.getWorldTransform();
      auto body = std::make_unique<btRigidBody>(info);
      int flags = e.getCollisionFlags();
      if (follows)
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
      body->setCollisionFlags(flags);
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
      body->setLinearFactor(e.getLinearFactor());
      body->setAngularFactor(e.getAngularFactor());
      body->setLinearVelocity(follows ? btVector3(0, 0, 0) : e.getLinearVelocity());
      body->setAngularVelocity(follows ? btVector3(0, 0, 0) : e.getAngularVelocity());
      body->setDeactivationTime(e.getDeactivationTime());
      body->forceActivationState(follows ? DISABLE_DEACTIVATION : e.getActivationState());
      const btBroadphaseProxy* proxy = e.getBroadphaseHandle();
      world.addRigidBody(body.get(), proxy ? proxy->m_collisionFilterGroup : 1,
                         proxy ? proxy->m_collisionFilterMask : -1);
      if (follows) {
        drivenSources.push_back(pb);
        drivenBodies.push_back(body.get());
      }
      bodies.push_back(std::move(body));
    }
  }
  ~RawMirror() {
    for (auto& b : bodies)
      if (b->isInWorld()) world.removeRigidBody(b.get());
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

  // A driven body as the engine had it after a step: where, and whether it slept (an idle
  // kinematic body sleeps in the engine so that what rests on it may sleep too).
  struct Pose {
    btTransform transform;
    bool sleeping;
  };
  void Record(std::vector<Pose>& out) const {
    for (engine::PhysicsBody* pb : drivenSources)
      out.push_back(
          {pb->bt().getWorldTransform(), pb->bt().getActivationState() == ISLAND_SLEEPING});
  }
  // Places the driven bodies as a recorded step left them and steps once.
  void Step(const Pose* poses, float dt) {
    for (size_t i = 0; i < drivenBodies.size(); ++i) {
      btRigidBody* b = drivenBodies[i];
      b->setWorldTransform(poses[i].transform);
      int state = poses[i].sleeping ? ISLAND_SLEEPING : DISABLE_DEACTIVATION;
      if (b->getActivationState() != state) b->forceActivationState(state);
    }
    world.stepSimulation(dt, 0);
  }
  size_t drivenCount() const { return drivenBodies.size(); }

  // Takes out the bodies the engine no longer simulates (boxes the hole swallowed), so both
  // sides keep simulating the same set. Returns how many remain.
  size_t Follow() {
    live_.clear();
    for (engine::PhysicsBody* pb : engine::PhysicsWorld::Get().bodies())
      if (pb->mode() == engine::PhysicsBody::Mode::Dynamic) live_.insert(pb->bt().getUserIndex());
    size_t remaining = 0;
    for (auto& b : bodies) {
      if (b->getInvMass() == 0 || !b->isInWorld()) continue;
      if (live_.count(b->getUserIndex()) == 0) {
        world.removeRigidBody(b.get());
      } else {
        ++remaining;
      }
    }
    return remaining;
  }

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

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<engine::PhysicsBody*> drivenSources;
  std::vector<btRigidBody*> drivenBodies;

 private:
  std::unordered_set<int> live_;
};
