#pragma once

#include <string>

namespace engine::sdk {

// Opens web addresses in the system browser. Only http and https addresses are opened: any
// other address (a file, a command scheme, text that is no address) is refused with a log line.
// The game reaches it through Instance(), which the program (or a test) points at an
// implementation.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // False, with a log line, when the address is refused or the browser cannot be started.
  bool Open(const std::string& url);

  // An http or https address with something after the scheme and no space or control
  // character in it; the scheme in any case.
  static bool IsWebAddress(const std::string& url);

  // The installed opener; the platform's own when nothing was installed.
  static UrlOpener& Instance();
  // Installs `opener` (not owned; it must outlive its use). Null brings back the default.
  static void SetInstance(UrlOpener* opener);
  // The platform's own opener: the system browser on the desktop, a new tab on the web. Each
  // platform defines it in its own file.
  static UrlOpener& PlatformDefault();

 protected:
  // Starts the browser on an address already checked.
  virtual bool Launch(const std::string& url) = 0;
};

}  // namespace engine::sdk
