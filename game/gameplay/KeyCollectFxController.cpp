#include "game/gameplay/KeyCollectFxController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/HoleController.h"

using engine::Vector3;

void KeyCollectFxController::RequestFx(KeyBehaviour* key, int num) {
  FxRequested.Raise(key, num);
}

void KeyCollectFxController::Awake() {
  FxRequested.Join<&KeyCollectFxController::KeyCollectFxController_FxRequested>(this);
}

void KeyCollectFxController::KeyCollectFxController_FxRequested(KeyBehaviour* const& /*key*/,
                                                                const int& num) {
  engine::ParticleSystem* ps = _particles.get();
  if (ps == nullptr) return;
  engine::GameObject* emitter = ps->gameObject();
  // A second key before the first flight ends takes the effect over.
  engine::Tweens::Kill(this);
  if (engine::RectTransform* rect = _particlesRect.get()) engine::Tweens::Kill(rect->transform());
  emitter->SetActive(false);
  emitter->SetActive(true);

  rise_ = 0.0f;
  engine::Tweens::To([this] { return rise_; },
                     [this](float v) {
                       rise_ = v;
                       Rise(v);
                     },
                     15.0f, 0.5f, this)
      .OnComplete([this, num] { FlyTo(num); });
  ps->Clear();
  ps->Play();
}

void KeyCollectFxController::Rise(float v) {
  engine::Camera* camera = _mainCamera.get();
  HoleController* hole = _hole.get();
  engine::RectTransform* rect = _particlesRect.get();
  engine::RectTransform* full = _fullscreenRect.get();
  if (!camera || !hole || !rect || !full) return;
  Vector3 s = camera->WorldToScreenPoint(hole->HolePosition() + Vector3{0, v - 7.0f, 0});
  float w = full->rect().width;
  float h = full->rect().height;
  // The full-screen rectangle need not start at the screen's corner (bars, a banner strip).
  engine::Rect area = full->worldRect();
  if (area.width <= 0 || area.height <= 0) return;
  rect->SetAnchoredPosition(
      {(s.x - area.x) * w / area.width - w * 0.5f, (s.y - area.y) * h / area.height - h * 0.5f});
}

void KeyCollectFxController::FlyTo(int num) {
  engine::RectTransform* rect = _particlesRect.get();
  if (rect == nullptr || num < 1 || num > static_cast<int>(_targets.size())) return;
  engine::RectTransform* slot = _targets[static_cast<size_t>(num - 1)].get();
  if (slot == nullptr) return;
  Vector3 end = slot->transform()->position() + offset * transform()->lossyScale().x;
  engine::GameObject* emitter = _particles ? _particles->gameObject() : rect->gameObject();
  engine::Ref<engine::GameObject> emitterRef(emitter);
  engine::Tween move = engine::Tweens::Move(rect->transform(), end, 1.0f).OnComplete([emitterRef] {
    if (emitterRef) emitterRef->SetActive(false);
  });
  // Without an authored curve the flight keeps the library's ease.
  if (!movementCurve.empty()) move.SetEase(movementCurve);
}

ENGINE_REGISTER_TYPE_WITH(KeyCollectFxController, "KeyCollectFxController",
                          [](engine::TypeBuilder<KeyCollectFxController>& t) {
                            using K = KeyCollectFxController;
                            t.Field("_mainCamera", &K::_mainCamera)
                                .Field("_fullscreenRect", &K::_fullscreenRect)
                                .Field("_hole", &K::_hole)
                                .Field("_particles", &K::_particles)
                                .Field("_particlesRect", &K::_particlesRect)
                                .Field("_targets", &K::_targets)
                                .Field("offset", &K::offset)
                                .Field("movementCurve", &K::movementCurve);
                          });
