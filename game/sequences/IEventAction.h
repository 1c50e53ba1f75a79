#pragma once

#include <memory>
#include <vector>

namespace Quillmoor {

// Something done at once when an animation reaches a named event.
class IEventAction {
 public:
  virtual ~IEventAction() = default;
  virtual void Do() = 0;
};

using EventActionList = std::vector<std::unique_ptr<IEventAction>>;

}  // namespace Quillmoor
