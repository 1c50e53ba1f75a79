#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label drawn in the element's rectangle; its colour is the Graphic's.
class Text : public Graphic {
 public:
  // The same nine anchors the text layout uses.
  using Alignment = TextAnchor;

  std::string text;
  int fontSize = 40;
  Alignment alignment = Alignment::MiddleCenter;
  // A rim of `outlineColor` drawn under the glyphs, `outlineWidth` canvas units wide (0: none),
  // so the label reads over any background. Its alpha follows the label's drawn alpha.
  Color outlineColor = Color::black();
  float outlineWidth = 0.0f;
};

}  // namespace engine
