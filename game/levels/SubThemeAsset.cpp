#include "game/levels/SubThemeAsset.h"

void SubThemeAsset::Describe(engine::TypeBuilder<SubThemeAsset>& t) {
  t.Field("target", &SubThemeAsset::target)
      .Field("material", &SubThemeAsset::material)
      .Field("texture", &SubThemeAsset::texture)
      .Field("mesh", &SubThemeAsset::mesh)
      .Field("color", &SubThemeAsset::color);
}
ENGINE_REGISTER_TYPE(SubThemeAsset, "SubThemeAsset");
