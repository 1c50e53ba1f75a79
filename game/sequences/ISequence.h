#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace Quillmoor {

// One step of a list composed in content. A player calls Init, then runs Do to its end before
// the next step; Do may count on Init having just run.
class ISequence {
 public:
  virtual ~ISequence() = default;
  virtual void Init() = 0;
  virtual engine::Routine Do() = 0;
};

using SequenceList = std::vector<std::unique_ptr<ISequence>>;

}  // namespace Quillmoor
