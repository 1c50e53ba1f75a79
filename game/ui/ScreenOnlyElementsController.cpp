#include "game/ui/ScreenOnlyElementsController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ScreensState.h"
#include "game/ui/ScreenOnlyElement.h"

namespace Quillmoor {

namespace {

void SetActive(ScreenOnlyElement& element, bool active) {
  engine::GameObject* go = element.gameObject();
  if (go->activeSelf() != active) go->SetActive(active);
}

}  // namespace

void ScreenOnlyElementsController::Awake() {
  AppScreen current = ScreensState::ScreenCurrent().Screen;
  for (ScreenOnlyElement* element :
       gameObject()->GetComponentsInChildren<ScreenOnlyElement>(true)) {
    engine::Ref<ScreenOnlyElement> ref(element);
    ScreensState::ScreenChanged.Join(
        element,
        [ref](const ScreenInfo& oldInfo, const ScreenInfo& newInfo, const ScreenAction& action) {
          if (ref) ScreenChanged(*ref, oldInfo, newInfo, action);
        },
        element);
    SetActive(*element, element->IsActive(current));
  }
}

void ScreenOnlyElementsController::ScreenChanged(ScreenOnlyElement& element,
                                                 const ScreenInfo& screenOld,
                                                 const ScreenInfo& screenNew, ScreenAction action) {
  if (action == ScreenAction::Pop && screenOld.Popup) {
    if (element.IsActive(screenOld.Screen)) SetActive(element, false);
    return;
  }
  if (action == ScreenAction::Push && screenNew.Popup) {
    if (element.IsActive(screenNew.Screen)) SetActive(element, true);
    return;
  }
  SetActive(element, element.IsActive(screenNew.Screen));
}

ENGINE_REGISTER_ENUM(AppScreen, "AppScreen",
                     {{"Main", AppScreen::Main},
                      {"Gameplay", AppScreen::Gameplay},
                      {"LevelComplete", AppScreen::LevelComplete},
                      {"LevelFailed", AppScreen::LevelFailed},
                      {"Chest", AppScreen::Chest},
                      {"Shop", AppScreen::Shop},
                      {"Load", AppScreen::Load}});

// Content knows it by its older name.
ENGINE_REGISTER_TYPE_WITH(ScreenOnlyElementsController, "ScreenSpecificElementsController",
                          nullptr);

}  // namespace Quillmoor
