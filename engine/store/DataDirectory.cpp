#include "engine/store/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/StaticReset.h"

namespace engine {

// A fresh world has no data directory until a run chooses one.
const StaticReset::Entry kFreshWorld(StaticReset::Phase::State,
                                     [] { DataDirectory::SetCurrent({}); });

std::string DataDirectory::Resolve(const std::string& fromCommandLine, const char* xdgDataHome,
                                   const char* home) {
  if (!fromCommandLine.empty()) return fromCommandLine;
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quillmoor";
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/quillmoor";
  return {};
}

std::string DataDirectory::Resolve(const std::string& fromCommandLine) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  return Resolve(fromCommandLine, std::getenv("XDG_DATA_HOME"), home);
}

std::string DataDirectory::Prepare(const std::string& fromCommandLine, std::string& error) {
  std::string dir = Resolve(fromCommandLine);
  if (dir.empty()) {
    error = "neither --data-dir, XDG_DATA_HOME nor a home directory is set";
    return {};
  }
  std::error_code ec;
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    error = dir + " is not a directory";
    return {};
  }
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    error = "cannot create " + dir + (ec ? ": " + ec.message() : "");
    return {};
  }
  return dir;
}

}  // namespace engine
