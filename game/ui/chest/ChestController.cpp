#include "game/ui/chest/ChestController.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/ui/chest/WeightedDraw.h"

namespace Chest {

namespace {

IChestItem* ItemOn(engine::GameObject* go) {
  for (const auto& c : go->components())
    if (auto* item = dynamic_cast<IChestItem*>(c.get())) return item;
  return nullptr;
}

std::vector<ChestData> AvailableOf(const std::vector<ChestData>& list) {
  // A template is data: a copy built under an inactive holder answers without waking up.
  engine::GameObject* holder = engine::GameObject::CreateInactive("ChestPrizeProbe");
  std::vector<ChestData> out;
  for (const ChestData& d : list) {
    if (!d.Item()) continue;
    engine::GameObject* probe = d.Item()->Instantiate(holder->transform());
    IChestItem* item = probe ? ItemOn(probe) : nullptr;
    if (item && item->IsAvailable()) out.push_back(d);
  }
  engine::Object::DestroyImmediate(holder);
  return out;
}

}  // namespace

void ChestController::OnEnable() {
  _iteration = 0;
  _chestItems.clear();
  GenerateChests();
  ShowBestAward();
  InitKeys();
  // A room whose prizes could not be laid out has nothing to open: only the way out.
  if (AllOpen() && _nextButton) _nextButton->gameObject()->SetActive(true);
  StartRoutine(RevealChests());
}

void ChestController::OnDisable() {
  for (Placed& p : _chestItems) {
    if (!p.owner) continue;
    p.item->OnClicked().Leave<&ChestController::Item_OnClicked>(this);
    engine::Object::Destroy(p.owner->gameObject());
  }
  _chestItems.clear();
}

void ChestController::Close() {
  gameObject()->SetActive(false);
}

void ChestController::GenerateChests() {
  std::vector<ChestData> premium = AvailableOf(_chestsPremium);
  std::vector<ChestData> standard = AvailableOf(_chestsStandard);
  // Distinct positions, one draw each: a shuffle of the first ones, which ends whatever the
  // counts (drawing until enough distinct positions came up could go on for ever).
  int32_t total = std::max(_totalChestAmount, 0);
  int32_t premiumCount = std::clamp(_premiumChestAmount, 0, total);
  std::vector<int32_t> positions(static_cast<size_t>(total));
  std::iota(positions.begin(), positions.end(), 0);
  std::set<int32_t> premiumPositions;
  for (int32_t k = 0; k < premiumCount; ++k) {
    std::swap(positions[static_cast<size_t>(k)],
              positions[static_cast<size_t>(engine::Random::Range(k, total))]);
    premiumPositions.insert(positions[static_cast<size_t>(k)]);
  }
  for (int32_t i = 0; i < total; ++i) {
    bool fromPremium = premiumPositions.count(i) && !premium.empty();
    IChestItem* item = Place(fromPremium ? premium : standard);
    if (item == nullptr) continue;
    item->OnClicked().Join<&ChestController::Item_OnClicked>(this);
    _chestItems.push_back({item->Owner(), item});
    item->Hide();
  }
}

IChestItem* ChestController::Place(const std::vector<ChestData>& candidates) {
  if (candidates.empty()) {
    engine::Log::Error("ChestController: no prize can be drawn on " + name());
    return nullptr;
  }
  std::vector<int32_t> weights;
  for (const ChestData& d : candidates) weights.push_back(d.Weight());
  const ChestData& drawn = candidates[static_cast<size_t>(WeightedDraw::Index(weights))];
  engine::GameObject* go =
      drawn.Item()->Instantiate(_content ? _content->transform() : transform());
  IChestItem* item = go ? ItemOn(go) : nullptr;
  if (item == nullptr) {
    engine::Log::Error("ChestController: template '" + drawn.Item()->path() +
                       "' carries no chest item");
    if (go) engine::Object::Destroy(go);
  }
  return item;
}

void ChestController::ShowBestAward() {
  IChestItem* best = nullptr;
  for (const Placed& p : _chestItems)
    if (best == nullptr || p.item->Cost() > best->Cost()) best = p.item;
  if (!_bestAwardContent) return;
  // No chest, no best prize: not the last visit's.
  if (best) _bestAwardContent->sprite = best->Sprite();
  _bestAwardContent->gameObject()->SetActive(best != nullptr);
}

int32_t ChestController::NextBatchKeys() const {
  if (_keysSteps.empty()) return 0;
  size_t index = static_cast<size_t>(
      std::clamp<int32_t>(_iteration, 0, static_cast<int32_t>(_keysSteps.size()) - 1));
  return _keysSteps[index];
}

void ChestController::InitKeys() {
  StopPendingReveal();
  if (_addKeysButton) _addKeysButton->gameObject()->SetActive(false);
  if (_noThankYouButton) _noThankYouButton->gameObject()->SetActive(false);
  if (_nextButton) _nextButton->gameObject()->SetActive(false);
  if (_keysSteps.empty()) engine::Log::Error("ChestController: no key batches on " + name());
  int32_t n = NextBatchKeys();
  for (auto& key : _keys) {
    if (!key) continue;
    key->SetActive(false);
    key->gameObject()->SetActive(false);
  }
  for (size_t i = 0; i < _keys.size() && static_cast<int64_t>(i) < n; ++i) {
    if (!_keys[i]) continue;
    _keys[i]->gameObject()->SetActive(true);
    _keys[i]->SetActive(true);
  }
  ++_iteration;
}

void ChestController::Item_OnClicked(IChestItem* const& item) {
  auto active = std::find_if(_keys.begin(), _keys.end(),
                             [](const engine::Ref<Key>& k) { return k && k->IsActive(); });
  if (active == _keys.end() || !item->IsLocked()) return;
  item->Unlock();
  (*active)->SetActive(false);
  bool keysLeft = std::any_of(_keys.begin(), _keys.end(),
                              [](const engine::Ref<Key>& k) { return k && k->IsActive(); });
  if (!keysLeft) {
    ReactivateAllKeys();
  } else if (AllOpen()) {
    // Nothing left to open: the way out now rather than keys with nothing to spend them on.
    StopPendingReveal();
    if (_nextButton) _nextButton->gameObject()->SetActive(true);
  }
}

void ChestController::ReactivateAllKeys() {
  StopPendingReveal();
  if (AllOpen()) {
    if (_nextButton) _nextButton->gameObject()->SetActive(true);
    return;
  }
  if (_addKeysButton) {
    _addKeysButton->gameObject()->SetActive(true);
    engine::Ref<ChestController> self(this);
    auto actions = std::make_shared<std::vector<std::function<void()>>>();
    actions->push_back([self] {
      // A reward that arrives after the room closed starts nothing.
      if (self && self->isActiveAndEnabled()) self->InitKeys();
    });
    _addKeysButton->Init(actions, NextBatchKeys());
  }
  _coroutine = StartRoutine(ShowNoThanks(_noThanksDelay));
}

bool ChestController::AllOpen() const {
  return std::none_of(_chestItems.begin(), _chestItems.end(),
                      [](const Placed& p) { return p.owner && p.item->IsLocked(); });
}

void ChestController::StopPendingReveal() {
  if (_coroutine) StopRoutine(_coroutine);
  _coroutine = engine::RoutineHandle();
}

std::vector<IChestItem*> ChestController::ChestItems() const {
  std::vector<IChestItem*> out;
  for (const Placed& p : _chestItems)
    if (p.owner) out.push_back(p.item);
  return out;
}

engine::Routine ChestController::RevealChests() {
  // Chests laid out while the room wakes up are woken after it: showing one before would start
  // its animation ahead of its own set-up.
  co_await engine::NextFrame();
  for (size_t i = 0; i < _chestItems.size(); ++i) {
    if (_chestItems[i].owner) _chestItems[i].item->Show();
    co_await engine::Seconds(_delayShowChests);
  }
}

engine::Routine ChestController::ShowNoThanks(float delay) {
  co_await engine::Seconds(delay);
  if (_noThankYouButton) _noThankYouButton->gameObject()->SetActive(true);
}

ENGINE_REGISTER_TYPE_WITH(
    ChestController, "ChestController", [](engine::TypeBuilder<ChestController>& t) {
      t.Field("_totalChestAmount", &ChestController::_totalChestAmount)
          .Field("_premiumChestAmount", &ChestController::_premiumChestAmount)
          .Field("_keysSteps", &ChestController::_keysSteps)
          .Field("_keys", &ChestController::_keys)
          .Field("_chestsStandard", &ChestController::_chestsStandard)
          .Field("_chestsPremium", &ChestController::_chestsPremium)
          .Field("_bestAwardContent", &ChestController::_bestAwardContent)
          .Field("_addKeysButton", &ChestController::_addKeysButton)
          .Field("_noThankYouButton", &ChestController::_noThankYouButton)
          .Field("_noThanksDelay", &ChestController::_noThanksDelay)
          .Field("_nextButton", &ChestController::_nextButton)
          .Field("_content", &ChestController::_content)
          .Field("_delayShowChests", &ChestController::_delayShowChests)
          .Method("Close", &ChestController::Close)
          .Check([](const ChestController& c, engine::ContentCheck& check) {
            if (c._premiumChestAmount > c._totalChestAmount)
              check.Problem("_premiumChestAmount", "more premium chests than chests");
            if (c._keysSteps.empty()) check.Problem("_keysSteps", "at least one batch of keys");
            for (int32_t n : c._keysSteps)
              if (n < 0 || n > static_cast<int32_t>(c._keys.size()))
                check.Problem("_keysSteps", "a batch of " + std::to_string(n) +
                                                " keys does not fit the room's " +
                                                std::to_string(c._keys.size()) + " key icons");
            if (c._chestsStandard.empty())
              check.Problem("_chestsStandard", "the standard prizes are never empty");
          });
    });

}  // namespace Chest
