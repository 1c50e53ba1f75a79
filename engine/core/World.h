#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class GameObject;
class Component;

// Owns every live game object and runs the lifecycle hooks of their components.
class World {
 public:
  static World& Get();

  // Destroys every object and routine at once; tests start from here.
  void Reset();

  // Frame phases, called by the Application in order.
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunDeferredDestruction();

  RoutineScheduler& routines() { return routines_; }
  size_t objectCount() const { return liveObjects_; }
  const std::vector<Component*>& components() const { return components_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  World() = default;
  void Register(std::unique_ptr<GameObject> go);
  void Register(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(GameObject* go);
  void QueueDestroy(Component* c);
  void DestroyNow(GameObject* go);
  void DestroyNow(Component* c);
  // OnDisable and OnDestroy for a subtree, children first.
  void NotifyDestroyTree(GameObject* go);
  void NotifyDestroy(Component* c);
  // Marks a subtree dead and moves it to the graveyard, freed at the end of the frame so that
  // code still running inside a callback of the dead never touches freed memory.
  void BuryTree(GameObject* go);
  void Bury(Component* c);
  void RemoveFromStartQueues(Component* c);
  void CompactComponents();
  template <class Call>
  void RunCall(int which, Call call);

  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t liveObjects_ = 0;
  std::vector<Component*> components_;  // creation order; null where destroyed
  size_t nullComponents_ = 0;
  // Per frame call (Update, FixedUpdate, LateUpdate): the components whose class has it, in
  // creation order; null where destroyed.
  std::vector<Component*> callers_[3];
  size_t nullCallers_[3] = {0, 0, 0};
  std::vector<Component*> startQueue_;
  std::vector<Component*> startBatch_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<std::shared_ptr<ObjectHandle>> destroyQueue_;
  // The children still to be told while a tree is destroyed, deepest last; kept between
  // teardowns so a big level's thousands of handles are not gathered into a fresh list.
  std::vector<std::shared_ptr<ObjectHandle>> notifyStack_;
  RoutineScheduler routines_;
  uint64_t nextSerial_ = 1;
  bool resetting_ = false;
};

}  // namespace engine
