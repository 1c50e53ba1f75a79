#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace engine {
class Component;
}

namespace Chest {

// A prize hidden in a chest of the chest room.
class IChestItem {
 public:
  using ClickedEvent = engine::Event<IChestItem*>;

  virtual ~IChestItem() = default;
  // The component that carries the item, to reach its scene object.
  virtual engine::Component* Owner() = 0;
  // Raised with the item itself when its chest is tapped.
  virtual ClickedEvent& OnClicked() = 0;
  virtual const std::shared_ptr<engine::Sprite>& Sprite() const = 0;
  // Opens the chest and grants the prize.
  virtual void Unlock() = 0;
  // Whether the prize may be drawn at all.
  virtual bool IsAvailable() const = 0;
  // The prize's value; the room shows the most valuable one.
  virtual int32_t Cost() const = 0;
  // True until the chest is opened.
  virtual bool IsLocked() const = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
};

}  // namespace Chest
