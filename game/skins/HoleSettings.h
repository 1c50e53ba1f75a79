#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/skins/IItem.h"
#include "game/skins/IStoreItem.h"

namespace Quillmoor {

// One hole skin, authored once and shared by the catalogue, the store and the chest prizes.
// The player's state of the skin lives in the stored values under keys made from its id.
class HoleSettings : public engine::Object, public IItem, public IStoreItem {
 public:
  const std::string& Id() const override { return _id; }
  const std::shared_ptr<engine::Sprite>& Sprite() const override { return _sprite; }
  const std::shared_ptr<engine::Texture>& Texture2D() const { return _texture2D; }
  int32_t Price() const override { return _price; }
  // The lock state a new player starts with; false marks the skins that can be the default.
  bool IsLocked() const override { return _isLocked; }
  // Videos that unlock the skin; 0 or less: not a video skin.
  int32_t VideoAdsCount() const override { return _videoAdsCount; }

  static void Describe(engine::TypeBuilder<HoleSettings>& t);

 private:
  std::string _id;
  std::shared_ptr<engine::Sprite> _sprite;
  std::shared_ptr<engine::Texture> _texture2D;
  int32_t _price = 0;
  bool _isLocked = false;
  int32_t _videoAdsCount = 0;
};

}  // namespace Quillmoor
