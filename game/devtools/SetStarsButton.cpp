#include "game/devtools/SetStarsButton.h"

#include <charconv>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/core/PlayerInfoPrefs.h"

namespace DevTools {

void SetStarsButton::OnClick() {
  if (!_text || _text->text.empty()) return;
  std::optional<int32_t> value = ParseInt(_text->text);
  if (!value) {
    engine::Log::Warning("not a whole number of stars: " + _text->text);
    return;
  }
  PlayerInfoPrefs::Stars().SetValue(*value);
}

std::optional<int32_t> SetStarsButton::ParseInt(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a minus but not a plus.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') return std::nullopt;
  }
  int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

ENGINE_REGISTER_TYPE_WITH(SetStarsButton, "SetStarsButton",
                          [](engine::TypeBuilder<SetStarsButton>& t) {
                            t.Field("_text", &SetStarsButton::_text);
                            t.Method("OnClick", &SetStarsButton::OnClick);
                          });

}  // namespace DevTools
