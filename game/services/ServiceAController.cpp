#include "game/services/ServiceAController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/sdk/ServiceA.h"

void ServiceAController::Awake() {
  engine::sdk::ServiceA& service = engine::sdk::ServiceA::Instance();
  service.SetLogging(true);
  service.Initialize(apiKeyAndroid);
}

ENGINE_REGISTER_TYPE_WITH(ServiceAController, "ServiceAController",
                          [](engine::TypeBuilder<ServiceAController>& t) {
                            t.Field("apiKeyAndroid", &ServiceAController::apiKeyAndroid)
                                .Field("apiKeyIos", &ServiceAController::apiKeyIos);
                          });
