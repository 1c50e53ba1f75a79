#pragma once

namespace engine {

// An offscreen colour, depth and stencil buffer the frame is drawn into, multisampled when asked
// and offered, then resolved into the window's own buffer: straight, or through a
// single-sampled buffer of its own where the GL will not resolve into the window's format.
// Works the same for windows and offscreen runs; the window needs no depth or stencil of its
// own (which would cost a screenful of memory, unused). Only when no buffer of ours can be made
// does the frame go straight into the window's.
//
// A screen whose multisampled buffers would outgrow a budget is drawn in bands of rows, one
// after the other through a buffer of one band's height: the same picture for a fraction of the
// memory (software GL keeps every sample in main memory), at the cost of going over the scene
// once a band.
class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Bands for a screen: as few as keep the buffers (colour and depth-stencil, 8 bytes a
  // sample) within `budgetBytes`, at most one a sample (never more passes than samples), at
  // least one.
  static int BandsFor(int width, int height, int samples, long long budgetBytes);

  // Makes the buffers for a screen of the size with up to `samples` samples (single-sampled
  // when fewer than two are asked or offered). Returns the framebuffer drawn into, 0 for the
  // window's own. Buffers are made again only when the size, the count or the budget changes.
  unsigned Begin(int width, int height, int samples, long long budgetBytes);
  // Bands this frame is drawn in (1 when single-sampled).
  int bands() const { return bands_; }
  // Binds the band's buffer and moves DrawOrigin to it.
  void BindBand(int band);
  // Copies the drawn band into its rows of the window's buffer and leaves that bound.
  void ResolveBand(int band);

  int samples() const { return samples_; }
  // The framebuffer bands are drawn into, 0 for the window's own.
  unsigned framebuffer() const { return framebuffer_; }

 private:
  void Release();
  // The buffers for width_ x height_ at `samples` (1: single-sampled); false if incomplete.
  bool Make(int samples);
  bool MakeResolveBuffer();
  void GiveUpBuffers();
  // The band's rows of the screen: first row and count.
  int BandRow(int band) const { return band * bandHeight_; }
  int BandRows(int band) const;

  unsigned framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
  unsigned resolveFramebuffer_ = 0, resolveColor_ = 0;
  unsigned colorFormat_ = 0;
  int width_ = 0, height_ = 0, asked_ = 0, samples_ = 0;
  int bands_ = 1, bandHeight_ = 0;
  long long budget_ = 0;
  bool multisampleFailed_ = false;
  bool failed_ = false;
  bool verified_ = false;
};

}  // namespace engine
