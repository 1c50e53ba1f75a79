#pragma once

#include <string>
#include <utility>

namespace engine {

// Where the player's data lives: --data-dir, else $XDG_DATA_HOME/quillmoor, else
// ~/.local/share/quillmoor.
class DataDirectory {
 public:
  // From the process environment.
  static std::string Resolve(const std::string& fromCommandLine);
  // The same rule with the environment given: an XDG_DATA_HOME that is empty or relative is
  // ignored, as the XDG rules say; empty when nothing gives a place.
  static std::string Resolve(const std::string& fromCommandLine, const char* xdgDataHome,
                             const char* home);
  // Resolves and creates the directory (and its parents) when missing; empty, with the reason
  // in `error`, when there is none or it cannot be made.
  static std::string Prepare(const std::string& fromCommandLine, std::string& error);

  // The directory this run keeps its files in (set once the store is open); empty when there
  // is none, as in tests.
  static const std::string& Current() { return current_; }
  static void SetCurrent(std::string dir) { current_ = std::move(dir); }

 private:
  static inline std::string current_;
};

}  // namespace engine
