#include "engine/render/gl/MultisampleTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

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
  verified_ = false;
}

unsigned MultisampleTarget::Begin(int width, int height, int samples) {
  if (samples < 2 || failed_ || width <= 0 || height <= 0) {
    if (framebuffer_) Release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
  }
  if (!framebuffer_ || width != width_ || height != height_ || samples != asked_) {
    Release();
    width_ = width;
    height_ = height;
    asked_ = samples;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    int n = std::min(samples, static_cast<int>(most));
    if (n < 2) {
      failed_ = true;
      Log::Info("no multisampling: the GL offers " + std::to_string(most) + " samples");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return 0;
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    colorFormat_ = WindowColorFormat();
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, colorFormat_, width, height);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Quietly single-sampled from here on: the picture is still right.
      Log::Info("no multisampling: the multisampled buffer is incomplete");
      Release();
      failed_ = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return 0;
    }
    samples_ = n;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return framebuffer_;
}

bool MultisampleTarget::MakeResolveBuffer() {
  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  // The samples' own format, the one GL ES resolves into.
  glRenderbufferStorage(GL_RENDERBUFFER, colorFormat_, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void MultisampleTarget::Resolve() {
  if (!framebuffer_) return;
  // Errors are asked for once per buffer: a query every frame would stall the pipeline.
  if (!verified_)
    while (glGetError() != GL_NO_ERROR) {
    }
  if (!resolveFramebuffer_) {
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
    // GL ES resolves samples only into a buffer of the very same format, which the window's
    // turned out not to be: resolve into one of ours, and a plain copy from there converts.
    if (!MakeResolveBuffer()) {
      Log::Info("no multisampling: the resolve buffer is incomplete");
      Release();
      failed_ = true;
      return;
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (verified_) return;
  verified_ = true;
  if (glGetError() != GL_NO_ERROR) {
    // A window buffer the copy cannot reach (another format or size): single-sampled next time.
    Log::Info("no multisampling: the window's buffer does not take the resolved frame");
    Release();
    failed_ = true;
  }
}

}  // namespace engine
