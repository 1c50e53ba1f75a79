#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace DevTools {

// Stores the number typed into a field as the stars owned, unclamped.
class SetStarsButton : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;

  void OnClick();

  // A decimal integer with an optional sign that fits 32 bits; none otherwise.
  static std::optional<int32_t> ParseInt(const std::string& text);
};

}  // namespace DevTools
