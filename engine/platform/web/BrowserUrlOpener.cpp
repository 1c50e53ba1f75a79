#include "engine/platform/web/BrowserUrlOpener.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"

// The address reaches the page as a string argument, never as script text.
EM_JS(void, quillmoor_open_tab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

namespace engine::platform {

bool BrowserUrlOpener::Launch(const std::string& url) {
  // noopener makes window.open return null even when the tab opened, so only an exception
  // would tell a failure; the call itself is what counts.
  quillmoor_open_tab(url.c_str());
  Log::Info("opened in a new tab: " + TextExcerpt::Of(url, 200));
  return true;
}

}  // namespace engine::platform

namespace engine::sdk {

UrlOpener& UrlOpener::PlatformDefault() {
  static platform::BrowserUrlOpener opener;
  return opener;
}

}  // namespace engine::sdk
