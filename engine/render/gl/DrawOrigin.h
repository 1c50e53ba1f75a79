#pragma once

namespace engine {

// Where the buffer being drawn into sits on the screen. A frame drawn in bands of rows draws
// each band into a buffer of that band's height: viewports and scissors given in screen pixels
// move down by the band's first row, so that every band sees the same picture.
class DrawOrigin {
 public:
  static void SetRow(int row) { row_ = row; }
  static int row() { return row_; }

  // glViewport / glScissor in screen pixels.
  static void Viewport(int x, int y, int width, int height);
  static void Scissor(int x, int y, int width, int height);

 private:
  static inline int row_ = 0;
};

}  // namespace engine
