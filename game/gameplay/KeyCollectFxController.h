#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

class HoleController;
class KeyBehaviour;

// A swallowed key's sparkle: it rises over the hole on screen, then flies to the key slot the
// new key fills and goes out.
class KeyCollectFxController : public engine::Component {
 public:
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::RectTransform> _fullscreenRect;
  engine::Ref<HoleController> _hole;
  engine::Ref<engine::ParticleSystem> _particles;
  engine::Ref<engine::RectTransform> _particlesRect;
  std::vector<engine::Ref<engine::RectTransform>> _targets;
  engine::Vector3 offset;
  engine::AnimationCurve movementCurve;

  static inline engine::StaticEvent<KeyBehaviour*, int> FxRequested;
  static void RequestFx(KeyBehaviour* key, int num);

  void Awake() override;

 private:
  void KeyCollectFxController_FxRequested(KeyBehaviour* const& key, const int& num);
  void Rise(float v);
  void FlyTo(int num);

  float rise_ = 0.0f;
};
