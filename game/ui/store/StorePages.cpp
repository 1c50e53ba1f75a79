/*
 * Spreads the controller's tiles over pages by switching their objects on and off. LateUpdate
 * picks the page each frame and Apply puts it on screen, while the turners change page_ and call
 * Apply directly. The tiles are asked for anew in each call, because the controller destroys and
 * rebuilds them.
 */
#include "game/ui/store/StorePages.h"

#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/store/StoreItemComponent.h"

namespace Quillmoor {

int StorePages::PageCount() const {
  const size_t tiles = _storeController ? _storeController->StoreItems().size() : 0;
  // Rounds up: 20 tiles at 9 a page give 28 / 9 = 3 pages. No tiles give 0, raised to 1 so that
  // the turners never take a remainder by zero.
  const int count = static_cast<int>((tiles + PerPage() - 1) / PerPage());
  return count > 0 ? count : 1;
}

void StorePages::NextPage() {
  page_ = (page_ + 1) % PageCount();
  Apply();
}

void StorePages::PreviousPage() {
  // Adding the count first keeps the value from going negative: from page 0 of 3, (0 + 3 - 1) % 3
  // = 2, the last page.
  page_ = (page_ + PageCount() - 1) % PageCount();
  Apply();
}

void StorePages::LateUpdate() {
  if (!_storeController) return;
  const std::vector<StoreItemComponent*> tiles = _storeController->StoreItems();
  int want = page_;
  // Only an opening or a changed tile count jumps to the worn skin's page; on other frames the
  // page the player turned to stays.
  if (opened_ || tiles.size() != tiles_) {
    opened_ = false;
    tiles_ = tiles.size();
    want = 0;
    for (size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i]->IsSelected()) want = static_cast<int>(i) / PerPage();
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    engine::Button* button = tiles[i]->TileButton();
    // A highlight beats both the kept page and the worn skin's. Tile 13 at 9 a page brings up page
    // 1, shown as 2.
    if (button && button->IsHighlighted()) want = static_cast<int>(i) / PerPage();
  }
  // Page_ may lie past the end if the page count has shrunk.
  page_ = want < PageCount() ? want : PageCount() - 1;
  Apply();
}

void StorePages::Apply() {
  if (!_storeController) return;
  const std::vector<StoreItemComponent*> tiles = _storeController->StoreItems();
  bool moved = false;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const bool shown = static_cast<int>(i) / PerPage() == page_;
    // Apply runs every frame, so only tiles whose state differs are switched, and the grid is laid
    // out again only after a change.
    if (tiles[i]->gameObject()->activeSelf() == shown) continue;
    tiles[i]->gameObject()->SetActive(shown);
    moved = true;
  }
  const bool turners = PageCount() > 1;
  if (_previous && _previous->activeSelf() != turners) _previous->SetActive(turners);
  if (_next && _next->activeSelf() != turners) _next->SetActive(turners);
  if (_pageText) {
    std::string label =
        turners ? std::to_string(page_ + 1) + " / " + std::to_string(PageCount()) : std::string();
    if (_pageText->text != label) _pageText->text = std::move(label);
  }
  // The grid closes up on this frame's tiles before anything is drawn.
  if (moved && _storeController->_parent)
    if (auto* grid = _storeController->_parent->GetComponent<engine::LayoutGroup>()) grid->Layout();
}

ENGINE_REGISTER_TYPE_WITH(StorePages, "StorePages", [](engine::TypeBuilder<StorePages>& t) {
  t.Field("_storeController", &StorePages::_storeController)
      .Field("_perPage", &StorePages::_perPage)
      .Field("_previous", &StorePages::_previous)
      .Field("_next", &StorePages::_next)
      .Field("_pageText", &StorePages::_pageText)
      .Method("NextPage", &StorePages::NextPage)
      .Method("PreviousPage", &StorePages::PreviousPage)
      .Check([](const StorePages& p, engine::ContentCheck& c) {
        if (p._perPage <= 0) c.Problem("_perPage", "at least one tile a page");
      });
});

}  // namespace Quillmoor
