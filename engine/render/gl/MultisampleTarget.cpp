#include "engine/render/gl/MultisampleTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/DrawOrigin.h"

namespace engine {

namespace {

// The window's colour format as far as GL tells it: resolving straight into the window needs
// the samples in the very same format under GL ES. Without an alpha channel there, none here.
GLenum WindowColorFormat() {
  GLint alpha = 8;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                        GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
  // Desktop GL names the window's buffer otherwise and refuses the question: keep alpha.
  if (glGetError() != GL_NO_ERROR) alpha = 8;
  return alpha == 0 ? GL_RGB8 : GL_RGBA8;
}

}  // namespace

MultisampleTarget::~MultisampleTarget() {
  Release();
}

void MultisampleTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  framebuffer_ = color_ = depthStencil_ = resolveFramebuffer_ = resolveColor_ = 0;
  samples_ = 0;
  bands_ = 1;
  bandHeight_ = 0;
  verified_ = false;
}

int MultisampleTarget::BandsFor(int width, int height, int samples, long long budgetBytes) {
  if (width <= 0 || height <= 0 || samples < 2) return 1;
  const long long bytes = 8ll * width * height * samples;
  const long long budget = std::max(budgetBytes, 1ll);
  const long long wanted = (bytes + budget - 1) / budget;
  return static_cast<int>(std::clamp<long long>(wanted, 1, std::min(samples, height)));
}

int MultisampleTarget::BandRows(int band) const {
  return std::min(bandHeight_, height_ - BandRow(band));
}

unsigned MultisampleTarget::Begin(int width, int height, int samples, long long budgetBytes) {
  if (failed_ || width <= 0 || height <= 0) {
    if (framebuffer_) Release();
    BindBand(0);
    return 0;
  }
  const int asked = std::max(samples, 1);
  if (!framebuffer_ || width != width_ || height != height_ || asked != asked_ ||
      budgetBytes != budget_) {
    Release();
    width_ = width;
    height_ = height;
    asked_ = asked;
    budget_ = budgetBytes;
    int n = 1;
    if (asked >= 2 && !multisampleFailed_) {
      GLint most = 0;
      glGetIntegerv(GL_MAX_SAMPLES, &most);
      n = std::min(asked, static_cast<int>(most));
      if (n < 2) {
        multisampleFailed_ = true;
        Log::Info("no multisampling: the GL offers " + std::to_string(most) + " samples");
        n = 1;
      }
    }
    if (n >= 2 && !Make(n)) {
      // Single-sampled from here on: the picture is still right.
      Log::Info("no multisampling: the multisampled buffer is incomplete");
      multisampleFailed_ = true;
      n = 1;
    }
    if (n < 2 && !Make(1)) {
      Log::Error("no buffer of our own to draw into: drawn straight into the window's");
      failed_ = true;
      BindBand(0);
      return 0;
    }
  }
  BindBand(0);
  return framebuffer_;
}

bool MultisampleTarget::Make(int samples) {
  Release();
  bands_ = BandsFor(width_, height_, samples, budget_);
  bandHeight_ = (height_ + bands_ - 1) / bands_;
  colorFormat_ = WindowColorFormat();
  auto storage = [&](GLenum format) {
    if (samples >= 2)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, bandHeight_);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, width_, bandHeight_);
  };
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  storage(colorFormat_);
  glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  storage(GL_DEPTH24_STENCIL8);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthStencil_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  samples_ = samples >= 2 ? samples : 0;
  return true;
}

void MultisampleTarget::BindBand(int band) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  DrawOrigin::SetRow(framebuffer_ ? BandRow(band) : 0);
}

bool MultisampleTarget::MakeResolveBuffer() {
  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  // The samples' own format, the one GL ES resolves into.
  glRenderbufferStorage(GL_RENDERBUFFER, colorFormat_, width_, bandHeight_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void MultisampleTarget::ResolveBand(int band) {
  if (!framebuffer_) return;
  // Errors are asked for once per buffer: a query every frame would stall the pipeline.
  if (!verified_ && band == 0)
    while (glGetError() != GL_NO_ERROR) {
    }
  const int row = BandRow(band), rows = BandRows(band);
  DrawOrigin::SetRow(0);
  // A band goes through the buffer of our own: GL ES resolves samples only into the very same
  // rectangle, and a band's rectangle in the window is elsewhere.
  if (!resolveFramebuffer_ && bands_ == 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (verified_) return;
    if (glGetError() == GL_NO_ERROR) {
      verified_ = true;
      return;
    }
  }
  // GL ES resolves samples only into a buffer of the very same format, which the window's
  // may not be: resolve into one of ours, and a plain copy from there converts.
  if (!resolveFramebuffer_ && !MakeResolveBuffer()) {
    Log::Info("the resolve buffer is incomplete");
    GiveUpBuffers();
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  glBlitFramebuffer(0, 0, width_, bandHeight_, 0, 0, width_, bandHeight_, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, rows, 0, row, width_, row + rows, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (verified_ || band != bands_ - 1) return;
  verified_ = true;
  if (glGetError() != GL_NO_ERROR) {
    // A window buffer the copy cannot reach (another format or size): single-sampled next time.
    Log::Info("the window's buffer does not take the drawn frame");
    GiveUpBuffers();
  }
}

void MultisampleTarget::GiveUpBuffers() {
  // Single-sampled next time; when that was already so, straight into the window's buffer.
  if (samples_ >= 2)
    multisampleFailed_ = true;
  else
    failed_ = true;
  Release();
}

}  // namespace engine
