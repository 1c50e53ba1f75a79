#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

CanvasGroup::CanvasGroup() {
  receivesFrameCalls_ = false;
  // Authored animators fade the group on their object. Set here, at run time, since any
  // fading animator comes with a group.
  if (!Animator::alphaBinder)
    Animator::alphaBinder = [](GameObject& go) -> std::function<void(float)> {
      CanvasGroup* group = go.GetComponent<CanvasGroup>();
      if (group == nullptr) return nullptr;
      Ref<CanvasGroup> ref(group);
      return [ref](float a) {
        if (ref) ref->SetAlpha(a);
      };
    };
}

namespace {
// Visits the enabled groups from `go` up, stopping after one that ignores its parents; the
// visitor returns false to stop early.
template <class Visit>
void ForEachGroup(const GameObject* go, Visit visit) {
  for (const Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
    bool stop = false, done = false;
    t->gameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
      if (!g->isActiveAndEnabled()) return true;
      if (!visit(*g)) return !(done = true);
      stop = stop || g->ignoreParentGroups;
      return true;
    });
    if (stop || done) return;
  }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
}

float CanvasGroup::GroupAlpha(const GameObject* go) {
  float a = 1.0f;
  ForEachGroup(go, [&a](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* go) {
  bool blocks = true;
  ForEachGroup(go, [&blocks](const CanvasGroup& g) {
    blocks = g.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool allows = true;
  ForEachGroup(go, [&allows](const CanvasGroup& g) {
    allows = g.interactable;
    return allows;
  });
  return allows;
}

}  // namespace engine
