#include "game/ui/WinScreenGiftComponent.h"

#include "engine/data/TypeBuilder.h"
#include "game/sequences/SequencePlayer.h"

namespace Quillmoor {

void WinScreenGiftComponent::ShowGift() {
  StartRoutine(PlaySequence(&_showGiftSequences));
}

void WinScreenGiftComponent::OpenGift() {
  StartRoutine(PlaySequence(&_openGiftSequences));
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
