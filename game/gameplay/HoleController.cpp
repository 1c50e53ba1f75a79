#include "game/gameplay/HoleController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector4.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleMovementController.h"
#include "game/skins/GameResources.h"

engine::Vector3 HoleController::HolePosition() const {
  return holeMovement ? holeMovement->transform()->position() : transform()->position();
}

void HoleController::Awake() {
  GameEvents::LocationStarted.Join<&HoleController::GameEvents_LocationStarted>(this);
  if (activator) activator->Trigger.Join<&HoleController::Activator_Trigger>(this);
  if (sucker) sucker->Trigger.Join<&HoleController::Sucker_Trigger>(this);
  if (fall) fall->Trigger.Join<&HoleController::Fall_Trigger>(this);
  if (floor) floor->Collide.Join<&HoleController::Floor_Collide>(this);

  PrefsString& selected = PlayerInfoPrefs::SelectedHole();
  if (!selected.Value() || selected.Value()->empty()) {
    auto fallback = _gameResources ? _gameResources->DefaultSkin() : nullptr;
    if (fallback) {
      selected.SetValue(fallback->Id());
    } else {
      engine::Log::Error("Hole is null");
    }
  }
  LoadHoleTexture(selected.Value());
  selected.Changed.Join<&HoleController::SelectedHole_Changed>(this);
}

void HoleController::SelectedHole_Changed(const std::optional<std::string>& id) {
  LoadHoleTexture(id);
}

void HoleController::LoadHoleTexture(const std::optional<std::string>& id) {
  if (!id || !_gameResources || !_holeRenderer) return;
  auto skin = _gameResources->FindSkin(*id);
  if (skin) _holeRenderer->material()->SetMainTexture(skin->Texture2D());
}

void HoleController::OnDisable() {
  if (maskMaterial) maskMaterial->SetVector("_HolePosition", engine::Vector4{0, 0, 0, 0});
}

void HoleController::GameEvents_LocationStarted(GameLocation* const& location) {
  if (location == nullptr) return;
  gameObject()->SetActive(false);
  if (holeMovement) holeMovement->ResetPosition(location->EntryPoint());
  gameObject()->SetActive(true);
}

void HoleController::Activator_Trigger(engine::Collider* const& c, const bool& enter) {
  (enter ? BoxTriggerEnter : BoxTriggerExit).Raise(c, TriggerSource::Activator);
}

void HoleController::Sucker_Trigger(engine::Collider* const& c, const bool& enter) {
  (enter ? BoxTriggerEnter : BoxTriggerExit).Raise(c, TriggerSource::Sucker);
}

void HoleController::Fall_Trigger(engine::Collider* const& c, const bool& enter) {
  (enter ? BoxTriggerEnter : BoxTriggerExit).Raise(c, TriggerSource::Fall);
}

void HoleController::Floor_Collide(engine::Collider* const& c, const bool& enter) {
  (enter ? BoxCollideEnter : BoxCollideExit).Raise(c, CollideSource::Floor);
}

ENGINE_REGISTER_TYPE_WITH(HoleController, "HoleController",
                          [](engine::TypeBuilder<HoleController>& t) {
                            t.Field("_gameResources", &HoleController::_gameResources)
                                .Field("_holeRenderer", &HoleController::_holeRenderer)
                                .Field("holeMovement", &HoleController::holeMovement)
                                .Field("activator", &HoleController::activator)
                                .Field("sucker", &HoleController::sucker)
                                .Field("fall", &HoleController::fall)
                                .Field("floor", &HoleController::floor)
                                .Field("maskMaterial", &HoleController::maskMaterial);
                          });
