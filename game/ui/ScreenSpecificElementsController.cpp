#include "game/ui/ScreenSpecificElementsController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/ScreensState.h"
#include "game/ui/ScreenSpecificElement.h"

namespace Quillmoor {

namespace {

void SetActive(ScreenSpecificElement& element, bool active) {
  engine::GameObject* go = element.gameObject();
  if (go->activeSelf() != active) go->SetActive(active);
}

}  // namespace

void ScreenSpecificElementsController::Awake() {
  AppScreen current = ScreensState::ScreenCurrent().Screen;
  for (ScreenSpecificElement* element :
       gameObject()->GetComponentsInChildren<ScreenSpecificElement>(true)) {
    engine::Ref<ScreenSpecificElement> ref(element);
    ScreensState::ScreenChanged.Join(
        element,
        [ref](const ScreenInfo& oldInfo, const ScreenInfo& newInfo, const ScreenAction& action) {
          if (ref) ScreenChanged(*ref, oldInfo, newInfo, action);
        },
        element);
    SetActive(*element, element->IsActive(current));
  }
}

void ScreenSpecificElementsController::ScreenChanged(ScreenSpecificElement& element,
                                                     const ScreenInfo& screenOld,
                                                     const ScreenInfo& screenNew,
                                                     ScreenAction action) {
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

ENGINE_REGISTER_TYPE_WITH(ScreenSpecificElementsController, "ScreenSpecificElementsController",
                          nullptr);

}  // namespace Quillmoor
