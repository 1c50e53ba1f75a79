#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SafeArea.h"
#include "engine/core/SmallSort.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
unsigned long g_enableSerial = 0;
}  // namespace

Canvas::Canvas() {
  receivesFrameCalls_ = false;
}

RectTransform* Canvas::rectTransform() const {
  return GetComponent<RectTransform>();
}

void Canvas::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
  Apply();
}

void Canvas::OnEnable() {
  enableSerial_ = ++g_enableSerial;
  Enabled().push_back(this);
  Apply();
}

void Canvas::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::Apply() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  // Laid out in the area nothing else draws over, not the whole screen.
  Rect area = SafeArea::ContentArea();
  float w = std::max(area.width, 1.0f);
  float h = std::max(area.height, 1.0f);
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1080.0f;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1920.0f;
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logScale = std::log2(w / rw) * (1.0f - match) + std::log2(h / rh) * match;
  scaleFactor_ = std::exp2(logScale);
  appliedArea_ = area;
  transform()->SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  rt->SetAnchoredPosition(area.center());
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  ActiveCanvases(out);
  return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Enabled()) {
    // A canvas inside another one draws as part of it.
    Transform* p = c->transform()->parent();
    if (p && p->gameObject()->GetComponentInParent<Canvas>()) continue;
    out.push_back(c);
  }
  SmallStableSort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->enableSerial_ > b->enableSerial_;
  });
}

void Canvas::RefreshAll() {
  static std::vector<Canvas*> canvases;
  ActiveCanvases(canvases);
  const Rect area = SafeArea::ContentArea();
  for (Canvas* c : canvases) {
    if (!(c->appliedArea_ == area)) {
      c->Apply();
    } else if (RectTransform* rt = c->rectTransform()) {
      rt->Refresh();
    }
  }
}

}  // namespace engine
