#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace engine {

// An event that is a static member: a fresh world drops its listeners, since the objects that
// joined it are gone.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() = default;

 private:
  StaticReset::Entry reset_{StaticReset::Phase::State, [this] { this->Clear(); }};
};

}  // namespace engine
