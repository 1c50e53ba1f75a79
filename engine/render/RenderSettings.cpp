#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
  ambientMode = AmbientMode::Flat;
  ambientLight = {0.40f, 0.41f, 0.46f, 1.0f};
  ambientSkyColor = {0.55f, 0.58f, 0.65f, 1.0f};
  ambientEquatorColor = {0.45f, 0.45f, 0.50f, 1.0f};
  ambientGroundColor = {0.30f, 0.28f, 0.28f, 1.0f};
  defaultLightDirection = {0.3f, -1.0f, 0.45f};
  defaultLightColor = {0.65f, 0.65f, 0.62f, 1.0f};
  defaultShadowStrength = 0.8f;
  shadowDistance = 70.0f;
  defaultSpecular = 0.15f;
  defaultGlossiness = 0.4f;
  antiAliasing = 4;
  multisampleBudgetBytes = 4ll << 20;
}

}  // namespace engine
