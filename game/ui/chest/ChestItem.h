#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Component.h"
#include "game/ui/chest/IChestItem.h"

namespace Chest {

// Base of the decorative prizes: they open but grant nothing.
class ChestItem : public engine::Component, public IChestItem {
 public:
  ChestItem() { receivesFrameCalls_ = false; }

  std::string _id;
  int32_t _cost = 0;
  std::shared_ptr<engine::Sprite> _sprite;

  engine::Component* Owner() override { return this; }
  ClickedEvent& OnClicked() override { return onClicked_; }
  const std::shared_ptr<engine::Sprite>& Sprite() const override { return _sprite; }
  int32_t Cost() const override { return _cost; }
  bool IsLocked() const override { return _locked; }
  void Hide() override {}
  void Show() override {}
  bool IsAvailable() const override = 0;
  void Unlock() override { _locked = false; }

  const std::string& ID() const { return _id; }
  // Bound to the chest's button.
  void Clicked() { onClicked_.Raise(this); }

  static void Describe(engine::TypeBuilder<ChestItem>& t);

 protected:
  bool _locked = true;

 private:
  ClickedEvent onClicked_;
};

}  // namespace Chest
