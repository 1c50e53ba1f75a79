#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

namespace {

std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> list;
  return list;
}

// The object itself or its nearest parent with an enabled component implementing H.
template <class H>
GameObject* HandlerOf(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return t->gameObject();
  return nullptr;
}

// Calls `method` on every enabled component of `go` implementing H. Handlers may destroy or
// disable anything, so components are reached through their handles.
template <class H>
void Send(GameObject* go, void (H::*method)(const PointerEventData&),
          const PointerEventData& data) {
  if (go == nullptr) return;
  // On the stack for the usual handful of components: a drag sends every frame.
  constexpr size_t kInline = 16;
  std::array<std::shared_ptr<ObjectHandle>, kInline> inlineHandles;
  std::vector<std::shared_ptr<ObjectHandle>> manyHandles;
  const size_t count = go->components().size();
  if (count > kInline) manyHandles.resize(count);
  std::shared_ptr<ObjectHandle>* handles =
      count > kInline ? manyHandles.data() : inlineHandles.data();
  for (size_t i = 0; i < count; ++i) handles[i] = go->components()[i]->handle();
  for (size_t i = 0; i < count; ++i) {
    auto* c = static_cast<Component*>(handles[i]->object);
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<H*>(c)) (handler->*method)(data);
  }
}

std::vector<GameObject*> Chain(GameObject* leaf) {
  std::vector<GameObject*> out;
  for (Transform* t = leaf ? leaf->transform() : nullptr; t != nullptr; t = t->parent())
    out.push_back(t->gameObject());
  return out;
}

GameObject* HitAt(Vector2 position) {
  Graphic* g = GraphicRaycaster::RaycastTop(position);
  return g ? g->gameObject() : nullptr;
}

}  // namespace

EventSystem::EventSystem() : FrameSystem({FramePhase::Input}, 0) {
  receivesFrameCalls_ = false;
}

EventSystem* EventSystem::current() {
  return Enabled().empty() ? nullptr : Enabled().back();
}

void EventSystem::OnEnable() {
  Enabled().push_back(this);
  Application::Get().AddSystem(this);
}

void EventSystem::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  Application::Get().RemoveSystem(this);
  Forget();
}

void EventSystem::Forget() {
  hovered_.Reset();
  press_.Reset();
  drag_.Reset();
  pressed_ = dragging_ = eligibleForClick_ = false;
}

bool EventSystem::IsPointerOverGameObject() const {
  return GraphicRaycaster::RaycastTop(Input::pointerPosition()) != nullptr;
}

void EventSystem::ProcessInput() {
  if (current() != this) return;
  const auto& events = Input::frameEvents();
  if (events.empty()) return;
  Canvas::RefreshAll();
  // A handler may feed more input; it belongs to the next frame, so walk a copy.
  batch_.assign(events.begin(), events.end());
  for (const Input::PointerEvent& e : batch_) {
    if (!isActiveAndEnabled()) return;
    switch (e.phase) {
      case Input::Phase::Down:
        Press(e.position);
        break;
      case Input::Phase::Move:
        Move(e.position);
        break;
      case Input::Phase::Up:
        Release(e.position);
        break;
    }
    lastPosition_ = e.position;
  }
}

PointerEventData EventSystem::Data(Vector2 position, GameObject* hit) const {
  PointerEventData d;
  d.position = position;
  d.pressPosition = pressPosition_;
  d.delta = position - lastPosition_;
  d.hovered = hit;
  d.pointerPress = press_.get();
  d.pointerDrag = drag_.get();
  d.dragging = dragging_;
  return d;
}

void EventSystem::Hover(GameObject* hit, const PointerEventData& data) {
  GameObject* old = hovered_.get();
  if (old == hit) return;
  std::vector<GameObject*> oldChain = Chain(old), newChain = Chain(hit);
  hovered_ = hit;
  auto contains = [](const std::vector<GameObject*>& v, GameObject* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  std::vector<Ref<GameObject>> leaving, entering;
  for (GameObject* g : oldChain)
    if (!contains(newChain, g)) leaving.emplace_back(g);
  for (GameObject* g : newChain)
    if (!contains(oldChain, g)) entering.emplace_back(g);
  for (const auto& g : leaving)
    Send<IPointerExitHandler>(g.get(), &IPointerExitHandler::OnPointerExit, data);
  for (const auto& g : entering)
    Send<IPointerEnterHandler>(g.get(), &IPointerEnterHandler::OnPointerEnter, data);
}

void EventSystem::Press(Vector2 position) {
  GameObject* hit = HitAt(position);
  pressPosition_ = position;
  lastPosition_ = position;
  Hover(hit, Data(position, hit));
  Ref<GameObject> target = HandlerOf<IPointerDownHandler>(hit);
  // Without a down handler the press goes to whatever would take the click.
  if (!target) target = HandlerOf<IPointerClickHandler>(hit);
  press_ = target;
  drag_ = HandlerOf<IDragHandler>(hit);
  pressed_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  PointerEventData data = Data(position, hit);
  Send<IPointerDownHandler>(press_.get(), &IPointerDownHandler::OnPointerDown, data);
}

void EventSystem::Move(Vector2 position) {
  GameObject* hit = HitAt(position);
  Hover(hit, Data(position, hit));
  if (!pressed_ || !drag_) return;
  if (!dragging_) {
    Vector2 moved = position - pressPosition_;
    if (moved.sqrMagnitude() < pixelDragThreshold * pixelDragThreshold) return;
    dragging_ = true;
    eligibleForClick_ = false;
    Send<IBeginDragHandler>(drag_.get(), &IBeginDragHandler::OnBeginDrag, Data(position, hit));
  }
  Send<IDragHandler>(drag_.get(), &IDragHandler::OnDrag, Data(position, hit));
}

void EventSystem::Release(Vector2 position) {
  GameObject* hit = HitAt(position);
  PointerEventData data = Data(position, hit);
  if (pressed_) {
    Send<IPointerUpHandler>(press_.get(), &IPointerUpHandler::OnPointerUp, data);
    GameObject* clickTarget = HandlerOf<IPointerClickHandler>(hit);
    if (eligibleForClick_ && press_ && clickTarget == press_.get())
      Send<IPointerClickHandler>(press_.get(), &IPointerClickHandler::OnPointerClick, data);
    if (dragging_ && drag_) Send<IEndDragHandler>(drag_.get(), &IEndDragHandler::OnEndDrag, data);
  }
  press_.Reset();
  drag_.Reset();
  pressed_ = dragging_ = eligibleForClick_ = false;
  Hover(hit, data);
}

}  // namespace engine
