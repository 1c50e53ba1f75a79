#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (bindingsJoined_) return;
  bindingsJoined_ = true;
  for (const MethodBinding& b : onClickBindings.items()) {
    Ref<Object> target(b.target());
    onClick.AddBinding(target, b.methodName(), [b] { b.Invoke(); });
  }
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  ApplyTint();
}

bool Button::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnDisable() {
  hovered_ = pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
  AnyClicked.Raise();
}

void Button::OnPointerDown(const PointerEventData& /*eventData*/) {
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*eventData*/) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerEnter(const PointerEventData& /*eventData*/) {
  hovered_ = true;
  ApplyTint();
}

void Button::OnPointerExit(const PointerEventData& /*eventData*/) {
  hovered_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (g == nullptr) return;
  if (!IsInteractable()) {
    g->tint = colors.disabled;
  } else if (pressed_) {
    g->tint = colors.pressed;
  } else if (hovered_) {
    g->tint = colors.highlighted;
  } else {
    g->tint = colors.normal;
  }
}

}  // namespace engine
