#include "game/devtools/DevStageItem.h"

#include <utility>

#include "engine/content/TypeBuilder.h"

void DevStageItem::Setup(const std::string& loc, std::function<void()> action) {
  if (_stageName) _stageName->text = loc;
  if (_button) _button->onClick.AddListener(std::move(action));
}

ENGINE_REGISTER_TYPE_WITH(DevStageItem, "DevStageItem", [](engine::TypeBuilder<DevStageItem>& t) {
  t.Field("_stageName", &DevStageItem::_stageName);
  t.Field("_button", &DevStageItem::_button);
});
