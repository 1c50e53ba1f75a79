#include "game/ui/WinScreenGiftComponent.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/sequences/SequencePlayer.h"

namespace Quillmoor {

void WinScreenGiftComponent::ShowGift() {
  Play(&_showGiftSequences);
}

void WinScreenGiftComponent::OpenGift() {
  Play(&_openGiftSequences);
}

namespace {
// Whether the object is shown or being shown: it and all its parents are set active.
bool Shown(const engine::GameObject* object) {
  for (const engine::Transform* t = object->transform(); t != nullptr; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}
}  // namespace

void WinScreenGiftComponent::Play(const SequenceList* list) {
  if (isActiveAndEnabled()) {
    StartRoutine(PlaySequence(list));
  } else if (enabled() && Shown(gameObject())) {
    pending_.push_back(list);
  } else {
    engine::Log::Warning("WinScreenGiftComponent: " + name() +
                         " is hidden; its list does not play");
  }
}

void WinScreenGiftComponent::OnDisable() {
  pending_.clear();
}

void WinScreenGiftComponent::OnEnable() {
  std::vector<const SequenceList*> lists;
  lists.swap(pending_);
  for (const SequenceList* list : lists) StartRoutine(PlaySequence(list));
}

engine::Routine WinScreenGiftComponent::PlaySequence(const SequenceList* list) {
  return SequencePlayer::Play(list);
}

ENGINE_REGISTER_TYPE_WITH(WinScreenGiftComponent, "WinScreenGiftComponent",
                          [](engine::TypeBuilder<WinScreenGiftComponent>& t) {
                            t.Field("_showGiftSequences",
                                    &WinScreenGiftComponent::_showGiftSequences)
                                .Field("_openGiftSequences",
                                       &WinScreenGiftComponent::_openGiftSequences)
                                .Method("ShowGift", &WinScreenGiftComponent::ShowGift)
                                .Method("OpenGift", &WinScreenGiftComponent::OpenGift);
                          });

}  // namespace Quillmoor
