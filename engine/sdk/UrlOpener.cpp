#include "engine/sdk/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"

namespace engine::sdk {

namespace {
UrlOpener* g_installed = nullptr;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
  size_t schemeEnd = 0;
  if (StartsWithNoCase(url, "https://"))
    schemeEnd = 8;
  else if (StartsWithNoCase(url, "http://"))
    schemeEnd = 7;
  else
    return false;
  if (url.size() == schemeEnd) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("not an http or https address, not opened: \"" + TextExcerpt::Of(url, 200) + "\"");
    return false;
  }
  return Launch(url);
}

UrlOpener& UrlOpener::Instance() {
  if (g_installed) return *g_installed;
  return PlatformDefault();
}

void UrlOpener::SetInstance(UrlOpener* opener) {
  g_installed = opener;
}

}  // namespace engine::sdk
