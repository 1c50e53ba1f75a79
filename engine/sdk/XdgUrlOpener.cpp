#include "engine/sdk/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"

extern char** environ;

namespace engine::sdk {

bool XdgUrlOpener::Launch(const std::string& url) {
  std::string arg0 = program;
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("cannot start " + TextExcerpt::Of(program, 200) + " to open \"" +
                 TextExcerpt::Of(url, 200) + "\": " + std::strerror(error));
    return false;
  }
  // Reaped in the background so the frame never waits for the browser and no zombie is left.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

UrlOpener& UrlOpener::PlatformDefault() {
  static XdgUrlOpener opener;
  return opener;
}

}  // namespace engine::sdk
