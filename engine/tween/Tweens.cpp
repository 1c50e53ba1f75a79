#include "engine/tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/core/FreeListAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

template <class T>
Tween Start(std::function<T()> get, std::function<void(T)> set, T end, float duration,
            const Object* target) {
  if (!get || !set) {
    Log::Warning("a tween without a getter or setter is ignored");
    return Tween();
  }
  if (target != nullptr && !target->IsAlive()) return Tween();
  // Tweens start and end all through play; their states recycle instead of reaching the heap.
  auto state = std::allocate_shared<ValueTween<T>>(FreeListAllocator<ValueTween<T>>(),
                                                   std::move(get), std::move(set), end);
  state->duration = duration > 0.0f ? duration : 0.0f;
  state->ease = Tweens::defaultEase;
  if (target != nullptr) {
    state->key = target;
    state->life = target->handle();
  }
  return TweenManager::Get().Add(std::move(state));
}

// A kind's first states would reach the heap in the middle of play, the first time a screen
// animates that kind; a few of each kind are made and freed onto their lists at start-up.
template <class T>
bool Prime() {
  constexpr int kStates = 8;
  std::shared_ptr<ValueTween<T>> states[kStates];
  for (auto& s : states)
    s = std::allocate_shared<ValueTween<T>>(
        FreeListAllocator<ValueTween<T>>(), [] { return T{}; }, [](T) {}, T{});
  return true;
}
[[maybe_unused]] const bool g_primed =
    Prime<float>() && Prime<Vector2>() && Prime<Vector3>() && Prime<Quaternion>() && Prime<Color>();

bool CheckTarget(const Object* target, const char* what) {
  if (target != nullptr && target->IsAlive()) return true;
  Log::Warning(std::string(what) + " tween without a live target is ignored");
  return false;
}

}  // namespace

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end,
                 float duration, const Object* target) {
  return Start(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                 float duration, const Object* target) {
  return Start(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                 float duration, const Object* target) {
  return Start(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                 float duration, const Object* target) {
  return Start(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::Move(Transform* t, Vector3 end, float duration) {
  if (!CheckTarget(t, "a move")) return Tween();
  return Start<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end,
                        duration, t);
}

Tween Tweens::MoveLocal(Transform* t, Vector3 end, float duration) {
  if (!CheckTarget(t, "a move")) return Tween();
  return Start<Vector3>([t] { return t->localPosition(); },
                        [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration, t);
}

Tween Tweens::Rotate(Transform* t, Vector3 endEuler, float duration) {
  if (!CheckTarget(t, "a rotation")) return Tween();
  return Start<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                           Quaternion::Euler(endEuler), duration, t);
}

Tween Tweens::RotateLocal(Transform* t, Vector3 endEuler, float duration) {
  if (!CheckTarget(t, "a rotation")) return Tween();
  return Start<Quaternion>([t] { return t->localRotation(); },
                           [t](Quaternion q) { t->SetLocalRotation(q); },
                           Quaternion::Euler(endEuler), duration, t);
}

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
  if (!CheckTarget(t, "a scale")) return Tween();
  return Start<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                        end, duration, t);
}

Tween Tweens::MoveAnchored(const Object* target, std::function<Vector2()> get,
                           std::function<void(Vector2)> set, Vector2 end, float duration) {
  if (!CheckTarget(target, "an anchored-position")) return Tween();
  return Start(std::move(get), std::move(set), end, duration, target);
}

Tween Tweens::Fade(const Object* target, std::function<float()> get, std::function<void(float)> set,
                   float end, float duration) {
  if (!CheckTarget(target, "a fade")) return Tween();
  return Start(std::move(get), std::move(set), end, duration, target);
}

int Tweens::Kill(const Object* target, bool complete) {
  return TweenManager::Get().Kill(target, complete);
}

int Tweens::Complete(const Object* target) {
  return TweenManager::Get().Kill(target, true);
}

int Tweens::KillId(const void* key, bool complete) {
  return TweenManager::Get().Kill(key, complete);
}

bool Tweens::IsTweening(const Object* target) {
  return TweenManager::Get().IsTweening(target);
}

void Tweens::KillAll() {
  TweenManager::Get().Reset();
}

}  // namespace engine
