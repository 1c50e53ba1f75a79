#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/skins/HoleSettings.h"
#include "game/ui/chest/IChestItem.h"

namespace Chest {

// A hole skin as a prize: won, it is unlocked and worn at once. Only a skin the player does not
// own yet may be drawn.
class ChestHole : public engine::Component, public IChestItem {
 public:
  ChestHole() { receivesFrameCalls_ = false; }

  std::shared_ptr<Quillmoor::HoleSettings> _holeSettings;
  engine::Ref<engine::Image> _preview;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> _rootObject;

  void OnEnable() override;

  engine::Component* Owner() override { return this; }
  ClickedEvent& OnClicked() override { return onClicked_; }
  // The skin's own picture, also before the chest has been enabled (the room asks right after
  // laying the chests out).
  const std::shared_ptr<engine::Sprite>& Sprite() const override {
    return _holeSettings ? _holeSettings->Sprite() : _sprite;
  }
  void Unlock() override;
  bool IsAvailable() const override;
  int32_t Cost() const override { return _holeSettings ? _holeSettings->Price() : 0; }
  bool IsLocked() const override { return _locked; }
  void Hide() override;
  void Show() override;

  const std::string& ID() const;
  const engine::Ref<engine::Image>& Preview() const { return _preview; }
  // Bound to the chest's button.
  void Clicked() { onClicked_.Raise(this); }

 private:
  std::shared_ptr<engine::Sprite> _sprite;
  bool _locked = true;
  ClickedEvent onClicked_;
};

}  // namespace Chest
