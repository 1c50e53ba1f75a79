#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionPools.h"
#include "engine/physics/CompoundPairAlgorithm.h"
#include "engine/physics/ConstraintSolver.h"
#include "engine/physics/IslandManager.h"
#include "engine/physics/IslandSolver.h"
#include "engine/physics/PairCache.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TouchTable.h"

namespace engine {

namespace {

// Never reused, not even after a Reset: queued events compare them.
uint64_t g_lastEntry = 0;

bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Layers first (group = 1 << layer, mask = the layer's row of the matrix). Two triggers never
// pair, and neither do two solid bodies that the solver cannot move.
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    bool ta = IsTrigger(a), tb = IsTrigger(b);
    if (ta && tb) return false;
    if (!ta && !tb && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject())
      return false;
    return true;
  }
};

PhysicMaterial::Combine CombineOf(int packed, int shift) {
  if (packed < 0) return PhysicMaterial::Combine::Average;
  return static_cast<PhysicMaterial::Combine>((packed >> shift) & 0xF);
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  float f = PhysicMaterial::CombineValues(a->getFriction(), CombineOf(a->getUserIndex2(), 0),
                                          b->getFriction(), CombineOf(b->getUserIndex2(), 0));
  return std::clamp(f, 0.0f, 10.0f);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return PhysicMaterial::CombineValues(a->getRestitution(), CombineOf(a->getUserIndex2(), 4),
                                       b->getRestitution(), CombineOf(b->getUserIndex2(), 4));
}

// Bodies sliding over a triangle mesh would catch on the seams between its triangles; the
// triangle info made when the mesh was cooked corrects those normals. Bullet puts the mesh on
// side B of every convex-against-mesh manifold, as the helper expects.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*partId0*/,
                    int /*index0*/, const btCollisionObjectWrapper* w1, int partId1, int index1) {
  if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
  return true;
}

// The broad phase keeps a pair while its bodies' padded bounds in the tree overlap, and lets go
// of a few pairs a step; in a packed field most of its pairs are neighbours a few centimetres
// apart. Their exact bounds (grown by the contact breaking distance) settle it cheaply: a pair
// apart has nothing to collide, and any points it kept are further apart than the breaking
// distance, which the narrow phase would have dropped. Such a pair makes no algorithm (and so
// no manifold) until the bounds meet.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  const btBroadphaseProxy* p0 = pair.m_pProxy0;
  const btBroadphaseProxy* p1 = pair.m_pProxy1;
  // A moving kinematic body wakes every body it has a manifold with, touching or not: its
  // pairs keep Bullet's way, or what rests beside the hole would sleep through its passing.
  const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax) ||
      a->isKinematicObject() || b->isKinematicObject()) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (!pair.m_algorithm) return;
  // One manifold a pair, or one a child of a compound.
  btPersistentManifold* inPlace[CompoundPairAlgorithm::kMaxChildren];
  btManifoldArray manifolds;
  manifolds.initializeFromBuffer(inPlace, 0, CompoundPairAlgorithm::kMaxChildren);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i)
    if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
}

int GroupOf(int layer) {
  return static_cast<int>(1u << layer);
}
int MaskOf(int layer) {
  return static_cast<int>(Physics::LayerCollisionMask(layer));
}

// One touching pair found by a scan, body A being the manifold's first body.
struct Touch {
  uint64_t key;
  PhysicsBody* a;
  PhysicsBody* b;
  const btPersistentManifold* manifold;
  int point;
};

constexpr int kScanAhead = 16;

uint64_t PairKey(const btCollisionObject* a, const btCollisionObject* b) {
  uint64_t x = static_cast<uint32_t>(a->getUserIndex());
  uint64_t y = static_cast<uint32_t>(b->getUserIndex());
  return x < y ? (x << 32) | y : (y << 32) | x;
}

struct PendingEvent {
  Ref<Collider> a;
  Ref<Collider> b;
  // The bodies' entries into the world when the contact was found. One that leaves and comes
  // back while the events are delivered (a handler moving it) has lost those contacts without
  // exits; their events go with them, or the place it left would be entered and never left.
  uint64_t entryA = 0;
  uint64_t entryB = 0;
  bool trigger = false;
  bool enter = false;
  Vector3 point;
  Vector3 normalOnB;  // from B towards A
  Vector3 velocityA;
  Vector3 velocityB;
};

}  // namespace

// Bullet finds a leaving body in its list of moving bodies by a linear search, which makes
// tearing down a level quadratic. The body's place is kept in its third user index instead;
// the list ends up in the same order as Bullet's own swap-with-last removal leaves it. Its
// working lists keep their memory from step to step (see IslandSolver), and its islands are
// found by an IslandManager of ours.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    m_predictiveManifolds.reserve(kPredictiveManifolds);
    // Ours in place of the one Bullet made, freed as Bullet frees it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(IslandManager), 16)) IslandManager();
  }

  void addRigidBody(btRigidBody* body, int group, int mask) override {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    NotePlace(body);
  }
  void addRigidBody(btRigidBody* body) override {
    btDiscreteDynamicsWorld::addRigidBody(body);
    NotePlace(body);
  }
  // Bullet's own version clears its list of predictive manifolds, freeing it, and grows it
  // again on the next step a fast body sweeps: emptied in place, it keeps its memory.
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
      m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resizeNoInitialize(0);
    if (m_nonStaticRigidBodies.size() > 0)
      createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(),
                                       timeStep);
  }
  void solveConstraints(btContactSolverInfo& info) override {
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort([](const btTypedConstraint* a, const btTypedConstraint* b) {
      return IslandSolver::IslandOf(b) > IslandSolver::IslandOf(a);
    });
    islands_.Solve(*this, *m_islandManager, *getDispatcher(), *m_constraintSolver, info,
                   m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr,
                   m_sortedConstraints.size(), getDebugDrawer());
  }
  void removeRigidBody(btRigidBody* body) override {
    int at = body->getUserIndex3();
    auto& list = m_nonStaticRigidBodies;
    if (at >= 0 && at < list.size() && list[at] == body) {
      int last = list.size() - 1;
      if (at != last) {
        list.swap(at, last);
        list[at]->setUserIndex3(at);
      }
      list.pop_back();
    } else {
      list.remove(body);
    }
    body->setUserIndex3(-1);
    btCollisionWorld::removeCollisionObject(body);
  }

 private:
  // Bodies sweeping fast in one step, the most a busy field has; beyond it the list grows.
  static constexpr int kPredictiveManifolds = 1024;

  void NotePlace(btRigidBody* body) {
    int last = m_nonStaticRigidBodies.size() - 1;
    body->setUserIndex3(last >= 0 && m_nonStaticRigidBodies[last] == body ? last : -1);
  }

  IslandSolver islands_;
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{CollisionPools::Construction()};
  btCollisionDispatcher dispatcher{&config};
  PairCache pairs;
  btDbvtBroadphase broadphase{&pairs};
  ConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;

  std::vector<PhysicsBody*> bodies;
  std::vector<PhysicsBody*> leaving;  // told to leave, still in Bullet
  std::vector<PhysicsBody*> movedKinematic;
  std::vector<PhysicsBody*> pendingMoves;
  uint64_t syncedMoveCount = 0;
  static constexpr size_t kTouchReserve = 4096;
  static constexpr size_t kEventReserve = 1024;
  std::vector<Touch> touching;     // after the last step, in scan order
  std::vector<PhysicsBody*> left;  // bodies out of the world since, whose pairs still stand
  std::vector<Touch> scan;
  TouchTable touchTable;  // the keys of `touching`, stamped
  std::vector<size_t> entered;
  std::vector<PendingEvent> events;
  std::vector<std::shared_ptr<ObjectHandle>> receivers;
  uint64_t seenLayerChanges = 0;
  StepObserver* observer = nullptr;

  Impl() {
    // The contact lists grow to each new high-water mark of touching pairs; sized once for a
    // busy field of a few hundred boxes, a steady frame never allocates for them.
    scan.reserve(kTouchReserve);
    touching.reserve(kTouchReserve);
    entered.reserve(kEventReserve);
    events.reserve(kEventReserve);
    CompoundPairAlgorithm::Register(dispatcher);
    dispatcher.setNearCallback(&NearCallback);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(Physics::gravity()));
    ApplySolver();
    seenLayerChanges = GameObject::layerChanges();
  }

  void ApplySolver() {
    const Physics::Solver& s = Physics::solver();
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = s.iterations;
    info.m_leastSquaresResidualThreshold = s.residualThreshold;
    // Bullet keeps this one process-wide.
    gContactBreakingThreshold = s.contactBreakingThreshold;
  }
};

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may still leave the world while statics are torn down.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld()
    : FrameSystem({FramePhase::FixedStep}, 0), impl_(std::make_unique<Impl>()) {
  gContactAddedCallback = &OnContactAdded;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

PhysicsWorld::~PhysicsWorld() = default;

size_t PhysicsWorld::bodyCount() {
  RemoveLeaving();
  return impl_->bodies.size();
}

const std::vector<PhysicsBody*>& PhysicsWorld::bodies() {
  RemoveLeaving();
  return impl_->bodies;
}

size_t PhysicsWorld::pairCount() {
  RemoveLeaving();
  return static_cast<size_t>(impl_->pairs.getNumOverlappingPairs());
}

void PhysicsWorld::Reset() {
  RemoveLeaving();
  if (!impl_->bodies.empty()) {
    Log::Warning("physics reset with " + std::to_string(impl_->bodies.size()) +
                 " bodies still in the world; they are dropped");
    for (PhysicsBody* b : impl_->bodies) {
      impl_->world.removeRigidBody(&b->bt());
      b->inWorld = false;
      b->moveListed = false;
    }
  }
  impl_ = std::make_unique<Impl>();
  Application::Get().AddSystem(this);
}

void PhysicsWorld::SetStepObserver(StepObserver* observer) {
  impl_->observer = observer;
}

PhysicsWorld::StepObserver* PhysicsWorld::stepObserver() const {
  return impl_->observer;
}

void PhysicsWorld::Add(PhysicsBody* body) {
  RemoveLeaving();
  if (body->inWorld) return;
  body->Configure();
  body->PlaceAtTransform();
  body->syncedVersion = body->transform()->version();
  body->layer = body->gameObject()->layer();
  body->bt().setContactProcessingThreshold(Physics::solver().contactProcessingThreshold);
  impl_->world.addRigidBody(&body->bt(), GroupOf(body->layer), MaskOf(body->layer));
  body->inWorld = true;
  body->entry = ++g_lastEntry;
  body->worldIndex = impl_->bodies.size();
  impl_->bodies.push_back(body);
  if (body->hasMovePosition || body->hasMoveRotation) NotePendingMove(body);
  Application::Get().AddSystem(this);
}

void PhysicsWorld::Remove(PhysicsBody* body) {
  if (body->leaving) {
    RemoveLeaving();
    return;
  }
  if (!body->inWorld) return;
  Impl& w = *impl_;
  const btBroadphaseProxy* own = body->bt().getBroadphaseHandle();
  w.pairs.BeginDrop([own](const btBroadphaseProxy* p) { return p == own; }, &w.dispatcher);
  Unlist(body);
  w.pairs.EndDrop();
  auto& moved = w.movedKinematic;
  moved.erase(std::remove(moved.begin(), moved.end(), body), moved.end());
  auto& pending = w.pendingMoves;
  pending.erase(std::remove(pending.begin(), pending.end(), body), pending.end());
}

void PhysicsWorld::Leave(PhysicsBody* body) {
  if (!body->inWorld || body->leaving) return;
  body->leaving = true;
  impl_->leaving.push_back(body);
}

void PhysicsWorld::RemoveLeaving() {
  Impl& w = *impl_;
  if (w.leaving.empty()) return;
  auto leaving = [](const PhysicsBody* b) { return b->leaving; };
  auto& moved = w.movedKinematic;
  moved.erase(std::remove_if(moved.begin(), moved.end(), leaving), moved.end());
  auto& pending = w.pendingMoves;
  pending.erase(std::remove_if(pending.begin(), pending.end(), leaving), pending.end());
  w.pairs.BeginDrop(
      [](const btBroadphaseProxy* p) {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return static_cast<const PhysicsBody*>(o->getUserPointer())->leaving;
      },
      &w.dispatcher);
  for (size_t i = 0; i < w.leaving.size(); ++i) {
    PhysicsBody* b = w.leaving[i];
    b->leaving = false;
    Unlist(b);
  }
  w.pairs.EndDrop();
  w.leaving.clear();
}

void PhysicsWorld::Unlist(PhysicsBody* body) {
  impl_->world.removeRigidBody(&body->bt());
  body->inWorld = false;
  auto& list = impl_->bodies;
  size_t i = body->worldIndex;
  if (i < list.size() && list[i] == body) {
    list[i] = list.back();
    list[i]->worldIndex = i;
    list.pop_back();
  }
  body->moveListed = false;
  body->hasMovePosition = body->hasMoveRotation = false;
  Purge(body);
}

void PhysicsWorld::Readd(PhysicsBody* body) {
  RemoveLeaving();
  if (!body->inWorld) {
    body->Configure();
    return;
  }
  impl_->world.removeRigidBody(&body->bt());
  body->Configure();
  body->bt().setContactProcessingThreshold(Physics::solver().contactProcessingThreshold);
  impl_->world.addRigidBody(&body->bt(), GroupOf(body->layer), MaskOf(body->layer));
}

void PhysicsWorld::Purge(PhysicsBody* body) {
  // Dropping its pairs at once would scan every pair for each body of a level torn down; the
  // next scan drops them all in one pass. Until then the pointer is only compared, never read.
  Impl& w = *impl_;
  if (w.touching.empty()) return;
  w.left.push_back(body);
  // Without steps (a paused game) the list stays no longer than the pairs it is checked against.
  if (w.left.size() >= w.touching.size()) DropPairsOfLeftBodies();
}

void PhysicsWorld::DropPairsOfLeftBodies() {
  Impl& w = *impl_;
  if (w.left.empty()) return;
  std::sort(w.left.begin(), w.left.end());
  auto gone = [&w](const PhysicsBody* b) {
    return std::binary_search(w.left.begin(), w.left.end(), b);
  };
  TouchTable& table = w.touchTable;
  auto& t = w.touching;
  t.erase(std::remove_if(t.begin(), t.end(),
                         [&](const Touch& x) {
                           if (!gone(x.a) && !gone(x.b)) return false;
                           table.Forget(x.key);
                           return true;
                         }),
          t.end());
  w.left.clear();
}

void PhysicsWorld::RefreshFilter(PhysicsBody* body) {
  btBroadphaseProxy* proxy = body->bt().getBroadphaseHandle();
  if (!proxy) return;
  proxy->m_collisionFilterGroup = GroupOf(body->layer);
  proxy->m_collisionFilterMask = MaskOf(body->layer);
  // A new proxy drops the pairs that the filter no longer allows and finds the new ones.
  impl_->world.refreshBroadphaseProxy(&body->bt());
  body->Wake();
}

void PhysicsWorld::OnLayerMatrixChanged(uint32_t layers) {
  RemoveLeaving();
  for (PhysicsBody* b : impl_->bodies)
    if ((1u << b->layer) & layers) RefreshFilter(b);
}

void PhysicsWorld::OnGravityChanged() {
  RemoveLeaving();
  impl_->world.setGravity(ToBt(Physics::gravity()));
  for (PhysicsBody* b : impl_->bodies) b->ApplyGravity();
}

void PhysicsWorld::OnSolverChanged() {
  RemoveLeaving();
  impl_->ApplySolver();
  for (PhysicsBody* b : impl_->bodies)
    b->bt().setContactProcessingThreshold(Physics::solver().contactProcessingThreshold);
}

void PhysicsWorld::Step(float dt) {
  RemoveLeaving();
  SyncToBodies();
  if (impl_->observer) impl_->observer->BeforeSimulation();
  impl_->world.stepSimulation(dt, 0);
  if (impl_->observer) impl_->observer->AfterSimulation();
  // An active kinematic body wakes everything that touches it, so one that has not moved for
  // a while sleeps, and the bodies resting on it can sleep too. Moving it wakes it again.
  constexpr int kIdleStepsBeforeSleep = 25;
  for (PhysicsBody* b : impl_->bodies) {
    if (b->mode() != PhysicsBody::Mode::Kinematic) continue;
    b->idleSteps = b->movedThisStep ? 0 : b->idleSteps + 1;
    b->movedThisStep = false;
    if (b->idleSteps >= kIdleStepsBeforeSleep && b->bt().getActivationState() != ISLAND_SLEEPING)
      b->bt().forceActivationState(ISLAND_SLEEPING);
  }
  SyncFromBodies();
  ScanContacts();
  DeliverEvents();
}

void PhysicsWorld::SyncToBodies() {
  Impl& w = *impl_;
  if (GameObject::layerChanges() != w.seenLayerChanges) {
    w.seenLayerChanges = GameObject::layerChanges();
    for (PhysicsBody* b : w.bodies) {
      int layer = b->gameObject()->layer();
      if (layer == b->layer) continue;
      b->layer = layer;
      RefreshFilter(b);
    }
  }
  // Nothing moved since the last step: only the bodies given a move need a look.
  bool standingStill = Transform::moveCount() == w.syncedMoveCount;
  for (PhysicsBody* b : w.pendingMoves) b->moveListed = false;
  if (standingStill) {
    for (size_t i = 0; i < w.pendingMoves.size(); ++i) ApplyPendingMove(w.pendingMoves[i]);
    w.pendingMoves.clear();
    return;
  }
  w.pendingMoves.clear();
  // Bodies may re-enter (Readd) below; the list keeps its members and order meanwhile.
  for (size_t i = 0; i < w.bodies.size(); ++i) {
    PhysicsBody* b = w.bodies[i];
    uint64_t version = b->transform()->version();
    if (version != b->syncedVersion) {
      b->syncedVersion = version;
      Vector3 s = b->transform()->lossyScale();
      Vector3 abs{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
      btTransform pose = b->TransformPose();
      if (b->rigidbody() == nullptr) {
        // A collider without a body follows its transform kinematically, so it sweeps and
        // pushes what it passes.
        if (b->mode() == PhysicsBody::Mode::Static) {
          b->MakeKinematic();
          Readd(b);
        } else if (!(abs == b->shapeScale())) {
          Readd(b);
        }
        b->bt().setWorldTransform(pose);
        // An idle one was put to sleep; asleep, it would meet nothing that sleeps too.
        b->Wake();
        b->movedThisStep = true;
      } else {
        if (!(abs == b->shapeScale())) Readd(b);
        // Setting the transform of a body teleports it.
        b->bt().setWorldTransform(pose);
        b->bt().setInterpolationWorldTransform(pose);
        b->Wake();
        b->movedThisStep = true;
      }
    }
    if (b->hasMovePosition || b->hasMoveRotation) ApplyPendingMove(b);
  }
  // Written back after the step, moved bodies move their children too: look again then.
  w.syncedMoveCount = Transform::moveCount();
}

void PhysicsWorld::ApplyPendingMove(PhysicsBody* b) {
  Impl& w = *impl_;
  if (!b->inWorld || !(b->hasMovePosition || b->hasMoveRotation)) return;
  btTransform pose = b->bt().getWorldTransform();
  if (b->hasMovePosition) pose.setOrigin(ToBt(b->movePosition));
  if (b->hasMoveRotation) pose.setRotation(ToBt(b->moveRotation));
  b->hasMovePosition = b->hasMoveRotation = false;
  const btTransform& now = b->bt().getWorldTransform();
  // A move to where the body already is changes nothing and keeps nobody awake.
  if ((pose.getOrigin() - now.getOrigin()).length2() < 1e-12f &&
      std::fabs(pose.getRotation().dot(now.getRotation())) > 1.0f - 1e-6f)
    return;
  b->movedThisStep = true;
  b->bt().setWorldTransform(pose);
  if (b->mode() != PhysicsBody::Mode::Kinematic) b->bt().setInterpolationWorldTransform(pose);
  b->Wake();
  if (b->mode() == PhysicsBody::Mode::Kinematic) w.movedKinematic.push_back(b);
}

void PhysicsWorld::NotePendingMove(PhysicsBody* body) {
  // A body out of the world is listed when it enters (Add), so the list never outlives it.
  if (body->moveListed || !body->inWorld || body->leaving) return;
  body->moveListed = true;
  impl_->pendingMoves.push_back(body);
}

void PhysicsWorld::SyncFromBodies() {
  Impl& w = *impl_;
  auto writeBack = [](PhysicsBody* b) {
    const btTransform& tr = b->bt().getWorldTransform();
    Transform* t = b->transform();
    t->SetPositionAndRotation(FromBt(tr.getOrigin()), FromBt(tr.getRotation()));
    b->syncedVersion = t->version();
  };
  for (PhysicsBody* b : w.bodies)
    if (b->mode() == PhysicsBody::Mode::Dynamic && b->bt().isActive()) writeBack(b);
  for (PhysicsBody* b : w.movedKinematic)
    if (b->inWorld) writeBack(b);
  w.movedKinematic.clear();
}

void PhysicsWorld::ScanContacts() {
  Impl& w = *impl_;
  DropPairsOfLeftBodies();
  w.scan.clear();
  btDispatcher* dispatcher = w.world.getDispatcher();
  int n = dispatcher->getNumManifolds();
  btPersistentManifold* const* manifolds =
      n > 0 ? dispatcher->getInternalManifoldPointer() : nullptr;
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = manifolds[i];
    // Manifolds lie all over the heap, and a busy world has tens of thousands: ask for one a
    // few places ahead while this one is read, its first point and its tail (the bodies and
    // the count of points). A prefetch never faults, so the offsets need only be close.
    if (i + kScanAhead < n) {
      const char* ahead = reinterpret_cast<const char*>(manifolds[i + kScanAhead]);
      __builtin_prefetch(ahead + 96);
      __builtin_prefetch(ahead + sizeof(btPersistentManifold) - 24);
    }
    int contacts = m->getNumContacts();
    int touching = -1;
    for (int j = 0; j < contacts; ++j) {
      // Overlapping, or held apart by the solver: a bounce can resolve at a small gap.
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() <= 0.0f || p.getAppliedImpulse() > 0.0f) {
        touching = j;
        break;
      }
    }
    if (touching < 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    auto* a = static_cast<PhysicsBody*>(o0->getUserPointer());
    auto* b = static_cast<PhysicsBody*>(o1->getUserPointer());
    if (!a || !b) continue;
    w.scan.push_back({PairKey(o0, o1), a, b, m, touching});
  }

  w.events.clear();
  // Most steps touch exactly what the last one touched, in the same manifold order.
  if (w.scan.size() == w.touching.size() &&
      std::equal(w.scan.begin(), w.scan.end(), w.touching.begin(),
                 [](const Touch& x, const Touch& y) { return x.key == y.key; })) {
    w.touching.swap(w.scan);
    return;
  }

  auto makeEvent = [](PhysicsBody* a, PhysicsBody* b, bool enter, int childA, int childB) {
    PendingEvent e;
    e.a = a->ColliderAt(childA);
    e.b = b->ColliderAt(childB);
    e.entryA = a->entry;
    e.entryB = b->entry;
    e.trigger = a->isTrigger() || b->isTrigger();
    e.enter = enter;
    e.velocityA = FromBt(a->bt().getLinearVelocity());
    e.velocityB = FromBt(b->bt().getLinearVelocity());
    return e;
  };

  // A pair of compound bodies may hold several manifolds: events go by pair, the first
  // manifold of a pair in scan order telling.
  w.touchTable.BeginScan(static_cast<size_t>(n));
  w.entered.clear();
  for (size_t i = 0; i < w.scan.size(); ++i)
    if (w.touchTable.Mark(w.scan[i].key) == TouchTable::Seen::New) w.entered.push_back(i);
  for (const Touch& t : w.touching)
    if (w.touchTable.TakeEnded(t.key)) w.events.push_back(makeEvent(t.a, t.b, false, -1, -1));
  for (size_t i : w.entered) {
    const Touch& t = w.scan[i];
    const btManifoldPoint& p = t.manifold->getContactPoint(t.point);
    PendingEvent e = makeEvent(t.a, t.b, true, p.m_index0, p.m_index1);
    e.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
    e.normalOnB = FromBt(p.m_normalWorldOnB);
    w.events.push_back(std::move(e));
  }
  w.touching.swap(w.scan);
}

void PhysicsWorld::DeliverEvents() {
  Impl& w = *impl_;
  if (w.events.empty()) return;
  // Handlers may start steps of their own work, never another physics step; take the list.
  std::vector<PendingEvent> events;
  events.swap(w.events);

  auto same = [](const Ref<Collider>& c, uint64_t entry) {
    return c && c->isActiveAndEnabled() && c->body_ && c->body_->entry == entry;
  };
  auto live = [&same](const PendingEvent& e) { return same(e.a, e.entryA) && same(e.b, e.entryB); };
  auto send = [&w, &live](const Ref<Collider>& self, const Ref<Collider>& other,
                          const PendingEvent& e, const Collision& collision) {
    w.receivers.clear();
    // Components with no trigger or collision hook of their own would do nothing with it.
    for (const auto& c : self->gameObject()->components())
      if (c->receivesContactCalls()) w.receivers.push_back(c->handle());
    for (const auto& h : w.receivers) {
      if (!live(e)) return;
      auto* c = static_cast<Component*>(h->object);
      if (c == nullptr) continue;
      if (e.trigger) {
        e.enter ? c->OnTriggerEnter(other.get()) : c->OnTriggerExit(other.get());
      } else {
        e.enter ? c->OnCollisionEnter(collision) : c->OnCollisionExit(collision);
      }
    }
  };
  auto seenFrom = [](const Ref<Collider>& other, Vector3 point, Vector3 normal, Vector3 velocity) {
    Collision c;
    c.collider = other.get();
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.contactPoint = point;
    c.normal = normal;
    c.otherVelocity = velocity;
    return c;
  };

  for (const PendingEvent& e : events) {
    if (!live(e)) continue;
    send(e.a, e.b, e, seenFrom(e.b, e.point, e.normalOnB, e.velocityB));
    if (!live(e)) continue;
    send(e.b, e.a, e, seenFrom(e.a, e.point, -e.normalOnB, e.velocityA));
  }
  if (w.events.empty()) w.events.swap(events);  // keep the buffer
}

}  // namespace engine
