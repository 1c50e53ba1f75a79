#include "game/gameplay/BoxInvisibleBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BoxInvisibleBehaviour::Awake() {
  if (meshRenderer) meshRenderer->SetEnabled(false);
  heightToDisable = transform()->position().y - fallToDisable;
}

void BoxInvisibleBehaviour::FixedUpdate() {
  if (transform()->position().y < heightToDisable) gameObject()->SetActive(false);
}

ENGINE_REGISTER_TYPE_WITH(BoxInvisibleBehaviour, "BoxInvisibleBehaviour",
                          [](engine::TypeBuilder<BoxInvisibleBehaviour>& t) {
                            t.Field("meshRenderer", &BoxInvisibleBehaviour::meshRenderer)
                                .Field("fallToDisable", &BoxInvisibleBehaviour::fallToDisable);
                          });
