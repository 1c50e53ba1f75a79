#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads files the program is given rather than writes: only a regular file (a link is followed),
// and no more than a cap, so a device, a pipe or a runaway file is refused instead of read for
// ever or into all of memory.
class FileReader {
 public:
  enum class Failure { None, NotFound, NotRegular, TooLarge, Unreadable };

  // The whole file into `bytes`; false with a short reason ("not a regular file", "larger than
  // 16 MB") in `error`, which `failure` tells apart.
  static bool ReadAll(const std::string& path, size_t maxBytes, std::string& bytes,
                      std::string& error, Failure* failure = nullptr);

  // "16 MB", "512 KB" or "100 bytes", for messages about caps.
  static std::string SizeText(size_t bytes);
};

}  // namespace engine
