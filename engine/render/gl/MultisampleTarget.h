#pragma once

namespace engine {

// An offscreen multisampled colour, depth and stencil buffer the frame is drawn into, then
// resolved into the window's own buffer: straight, or through a single-sampled buffer of its
// own where the GL will not resolve into the window's format. Works the same for windows and
// offscreen runs, and whatever samples the window's context was made with.
class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds a buffer of the size with up to `samples` samples and returns its framebuffer, or
  // binds the window's buffer and returns 0 when fewer than two samples are asked or offered.
  // Buffers are made again only when the size or the count changes.
  unsigned Begin(int width, int height, int samples);
  // Copies the drawn frame into the window's buffer and leaves that bound.
  void Resolve();

  int samples() const { return samples_; }

 private:
  void Release();
  bool MakeResolveBuffer();

  unsigned framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
  unsigned resolveFramebuffer_ = 0, resolveColor_ = 0;
  unsigned colorFormat_ = 0;
  int width_ = 0, height_ = 0, asked_ = 0, samples_ = 0;
  bool failed_ = false;
  bool verified_ = false;
};

}  // namespace engine
