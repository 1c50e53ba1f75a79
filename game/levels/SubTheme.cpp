#include "game/levels/SubTheme.h"

#include <stdexcept>

const SubThemeAsset& SubTheme::GetAssetFor(ThemeTarget target) const {
  for (const SubThemeAsset& asset : subThemeAssets)
    if (asset.Target() == target) return asset;
  throw std::runtime_error("No asset found for target " + ThemeTargetName(target) + ", in theme " +
                           id);
}

void SubTheme::Describe(engine::TypeBuilder<SubTheme>& t) {
  t.Field("id", &SubTheme::id).Field("subThemeAssets", &SubTheme::subThemeAssets);
}
ENGINE_REGISTER_TYPE(SubTheme, "SubTheme");
