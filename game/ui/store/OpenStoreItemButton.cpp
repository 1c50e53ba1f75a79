#include "game/ui/store/OpenStoreItemButton.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

namespace {
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void OpenStoreItemButton::OnEnable() {
  _info = &PlayerInfoPrefs::Stars();
  _info->Changed.Join<&OpenStoreItemButton::Stars_Changed>(this);
  UpdateInfo();
}

void OpenStoreItemButton::OnDisable() {
  if (_info) _info->Changed.Leave<&OpenStoreItemButton::Stars_Changed>(this);
  if (_coroutine) StopRoutine(_coroutine);
  _coroutine = engine::RoutineHandle();
}

void OpenStoreItemButton::Stars_Changed(const int32_t&) {
  UpdateInfo();
}

void OpenStoreItemButton::UpdateInfo() {
  if (!_storeController) return;
  std::shared_ptr<HoleSettings> cheapest;
  for (const auto& skin : _storeController->GetLockedStoreItems())
    if (!cheapest || skin->Price() < cheapest->Price()) cheapest = skin;
  if (!cheapest) {
    gameObject()->SetActive(false);
    return;
  }
  if (_textStars) _textStars->text = std::to_string(cheapest->Price());
  bool affordable = PlayerInfoPrefs::Stars().Value() >= cheapest->Price();
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(affordable);
  engine::Color tint = affordable ? engine::Color::white() : kGrey;
  if (_textStars) _textStars->color = tint;
  if (_textOpen) _textOpen->color = tint;
  if (_starImage) _starImage->color = tint;
}

void OpenStoreItemButton::OnClick() {
  if (!_storeController || _coroutine) return;
  int32_t stars = PlayerInfoPrefs::Stars().Value();
  std::vector<engine::Ref<StoreItemComponent>> candidates;
  for (StoreItemComponent* tile : _storeController->StoreItems()) {
    const auto& skin = tile->Settings();
    if (skin && tile->IsLocked() && skin->VideoAdsCount() <= 0 && skin->Price() <= stars)
      candidates.push_back(tile);
  }
  if (candidates.empty()) return;
  _coroutine = StartRoutine(RandomUnlock(std::move(candidates)));
}

engine::Routine OpenStoreItemButton::RandomUnlock(
    std::vector<engine::Ref<StoreItemComponent>> candidates) {
  float pause = _firstPause;
  float step = _decreasePauseStep;
  std::vector<std::pair<float, engine::Ref<StoreItemComponent>>> order;
  for (auto& c : candidates) order.emplace_back(engine::Random::value(), c);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  engine::PointerEventData pointer;
  for (auto& [key, tile] : order) {
    if (engine::Button* b = tile ? tile->TileButton() : nullptr) b->OnPointerEnter(pointer);
    co_await engine::Seconds(pause);
    if (engine::Button* b = tile ? tile->TileButton() : nullptr) b->OnPointerExit(pointer);
    pause -= step;
    step /= 2.0f;
  }
  // Tiles gone with a closed store win nothing.
  engine::Ref<StoreItemComponent> winner = order.back().second;
  if (winner && !winner->IsDestroyRequested()) {
    winner->Unlock();
    winner->OnClickedInvoke();
  }
  UpdateInfo();
  _coroutine = engine::RoutineHandle();
}

ENGINE_REGISTER_TYPE_WITH(OpenStoreItemButton, "OpenStoreItemButton",
                          [](engine::TypeBuilder<OpenStoreItemButton>& t) {
                            t.Field("_storeController", &OpenStoreItemButton::_storeController)
                                .Field("_textStars", &OpenStoreItemButton::_textStars)
                                .Field("_textOpen", &OpenStoreItemButton::_textOpen)
                                .Field("_starImage", &OpenStoreItemButton::_starImage)
                                .Field("_firstPause", &OpenStoreItemButton::_firstPause)
                                .Field("_decreasePauseStep",
                                       &OpenStoreItemButton::_decreasePauseStep)
                                .Method("OnClick", &OpenStoreItemButton::OnClick);
                          });

}  // namespace Quillmoor
