#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/chest/IChestItem.h"

namespace Chest {

// A prize of stars, added to the player's stars when the chest opens.
class ChestStars : public engine::Component, public IChestItem {
 public:
  ChestStars() { receivesFrameCalls_ = false; }

  std::string _id;
  int32_t _cost = 0;
  std::shared_ptr<engine::Sprite> _sprite;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> _rootObject;
  engine::Ref<engine::Text> _text;

  engine::Component* Owner() override { return this; }
  ClickedEvent& OnClicked() override { return onClicked_; }
  const std::shared_ptr<engine::Sprite>& Sprite() const override { return _sprite; }
  void Unlock() override;
  bool IsAvailable() const override { return true; }
  int32_t Cost() const override { return _cost; }
  bool IsLocked() const override { return _locked; }
  void Hide() override;
  void Show() override;

  const std::string& ID() const { return _id; }
  // Bound to the chest's button.
  void Clicked() { onClicked_.Raise(this); }

 private:
  bool _locked = true;
  ClickedEvent onClicked_;
};

}  // namespace Chest
