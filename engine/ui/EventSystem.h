#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Routes the primary pointer to the user interface in the frame's input phase. Each pointer
// sample of the frame is raycast against the canvases (topmost first), and the handlers on the
// hit object, or on the nearest parent that has one, receive pointer down, up, click,
// begin-drag, drag, end-drag, enter and exit. While enabled it is the current system and takes
// part in the Application's frame loop.
class EventSystem : public Component, public FrameSystem {
 public:
  EventSystem();

  static EventSystem* current();

  // Pixels a press must travel before it becomes a drag.
  float pixelDragThreshold = 10.0f;

  // Whether a raycast target of the user interface is under the pointer.
  bool IsPointerOverGameObject() const;

  void OnEnable() override;
  void OnDisable() override;
  void ProcessInput() override;

 private:
  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  void Hover(GameObject* hit, const PointerEventData& data);
  PointerEventData Data(Vector2 position, GameObject* hit) const;
  void Forget();

  Ref<GameObject> hovered_;
  Ref<GameObject> press_;
  Ref<GameObject> drag_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
  // The frame's events, copied so handlers may feed more; kept to allocate nothing.
  std::vector<Input::PointerEvent> batch_;
};

}  // namespace engine
