#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ResetEverything.h"

namespace ui_test {

using Lines = std::vector<std::string>;

// Writes every pointer event it receives as "<object> <event>" to a shared list.
class PointerLog : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  explicit PointerLog(Lines* out) : out_(out) {}
  void OnPointerDown(const engine::PointerEventData&) override { Add("down"); }
  void OnPointerUp(const engine::PointerEventData&) override { Add("up"); }
  void OnPointerClick(const engine::PointerEventData&) override { Add("click"); }
  void OnBeginDrag(const engine::PointerEventData&) override { Add("begin-drag"); }
  void OnDrag(const engine::PointerEventData&) override { Add("drag"); }
  void OnEndDrag(const engine::PointerEventData&) override { Add("end-drag"); }
  void OnPointerEnter(const engine::PointerEventData&) override { Add("enter"); }
  void OnPointerExit(const engine::PointerEventData&) override { Add("exit"); }

 private:
  void Add(const char* what) { out_->push_back(name() + " " + what); }
  Lines* out_;
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() { ResetEverything(); }

  static engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    auto* go = engine::GameObject::CreateInactive(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = order;
    go->SetActive(true);
    return go;
  }

  static engine::GameObject* MakeEventSystem() {
    auto* go = engine::GameObject::Create("EventSystem");
    go->AddComponent<engine::EventSystem>();
    return go;
  }

  // An image with the given anchors, anchored position and size.
  static engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                     engine::Vector2 position, engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    go->AddComponent<engine::Image>();
    return go;
  }

  static void Frame() { engine::Application::Get().RunFrame(); }
};

}  // namespace ui_test
