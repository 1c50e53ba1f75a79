#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/SafeArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) {
  hits.clear();
  // Nothing is drawn on the bars beside a narrower view, so nothing there is hit either.
  const Rect view = SafeArea::ViewArea();
  if (screenPoint.x < view.xMin() || screenPoint.x > view.xMax() || screenPoint.y < view.yMin() ||
      screenPoint.y > view.yMax())
    return;
  // Kept between calls so a raycast allocates nothing; raycasts never nest.
  static std::vector<Canvas*> canvases;
  static std::vector<Graphic*> drawn;
  Canvas::ActiveCanvases(canvases);
  for (Canvas* canvas : canvases) {
    canvas->gameObject()->GetComponentsInChildren(drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
      if ((*it)->Raycast(screenPoint)) hits.push_back(*it);
  }
}

Graphic* GraphicRaycaster::RaycastTop(Vector2 screenPoint) {
  static std::vector<Graphic*> hits;
  RaycastAll(screenPoint, hits);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
