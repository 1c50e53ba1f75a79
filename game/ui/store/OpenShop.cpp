#include "game/ui/store/OpenShop.h"

#include "engine/content/TypeBuilder.h"

namespace Quillmoor {

void OpenShop::OnEnable() {
  if (_storeController) _storeController->Initialize();
}

void OpenShop::OnDisable() {
  if (_storeController) _storeController->Close();
}

ENGINE_REGISTER_TYPE_WITH(OpenShop, "OpenShop", [](engine::TypeBuilder<OpenShop>& t) {
  t.Field("_storeController", &OpenShop::_storeController);
});

}  // namespace Quillmoor
