#pragma once

#include "engine/content/BindingList.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;

// A clickable element. It tints its target graphic by state and runs onClick on a click while
// it is interactable (itself and every canvas group above it).
class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  struct Colors {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  Button() { receivesFrameCalls_ = false; }

  // Raised after any button's click has run its listeners (for feedback such as a sound).
  static inline StaticEvent<> AnyClicked;

  // Content bindings and code listeners; the content's list ("onClick") joins it on creation.
  ClickEvent onClick;
  BindingList onClickBindings;
  Colors colors;
  // Tinted by state; the Graphic on the same object when not set.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool IsInteractable() const;
  // Whether a pointer is over it (or a caller highlights it as if one were).
  bool IsHighlighted() const { return hovered_; }

  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;

  void OnPointerClick(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

 private:
  void ApplyTint();

  bool bindingsJoined_ = false;
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
