#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "game/levels/SubThemeAsset.h"
#include "game/levels/ThemeTarget.h"

// One look of a theme: an asset for each slot its targets use.
class SubTheme {
 public:
  SubTheme() = default;
  SubTheme(std::string id_, std::vector<SubThemeAsset> assets)
      : id(std::move(id_)), subThemeAssets(std::move(assets)) {}

  const std::string& Id() const { return id; }
  const std::vector<SubThemeAsset>& SubThemeAssets() const { return subThemeAssets; }

  // The first asset for the slot. Throws std::runtime_error "No asset found for target
  // {target}, in theme {id}" when there is none: a content fault that stops the dressing.
  const SubThemeAsset& GetAssetFor(ThemeTarget target) const;

  static void Describe(engine::TypeBuilder<SubTheme>& t);

 private:
  std::string id;
  std::vector<SubThemeAsset> subThemeAssets;
};
