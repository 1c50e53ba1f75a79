#include "engine/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

bool Fail(FileReader::Failure kind, std::string reason, std::string& error,
          FileReader::Failure* failure) {
  error = std::move(reason);
  if (failure) *failure = kind;
  return false;
}

}  // namespace

std::string FileReader::SizeText(size_t bytes) {
  constexpr size_t kKB = 1024, kMB = 1024 * 1024;
  if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
  if (bytes >= kKB && bytes % kKB == 0) return std::to_string(bytes / kKB) + " KB";
  return std::to_string(bytes) + " bytes";
}

bool FileReader::ReadAll(const std::string& path, size_t maxBytes, std::string& bytes,
                         std::string& error, Failure* failure) {
  bytes.clear();
  if (failure) *failure = Failure::None;
  // Non-blocking, so that opening a pipe with no writer returns at once; the type is checked on
  // what was opened, not on the name, which could change in between.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT || err == ENOTDIR)
      return Fail(Failure::NotFound, "file not found", error, failure);
    return Fail(Failure::Unreadable, std::string("cannot be read (") + std::strerror(err) + ")",
                error, failure);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(Failure::NotRegular, "not a regular file", error, failure);
  }
  const std::string tooLarge = "larger than " + SizeText(maxBytes);
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return Fail(Failure::TooLarge, tooLarge, error, failure);
  }
  // A regular file never blocks. It may grow while it is read: reading stops one byte past the
  // cap, which is enough to know.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) bytes.resize(std::min(maxBytes + 1, have * 2 + 4096));
    ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      bytes.clear();
      return Fail(Failure::Unreadable, std::string("cannot be read (") + std::strerror(err) + ")",
                  error, failure);
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
    if (have > maxBytes) {
      ::close(fd);
      bytes.clear();
      return Fail(Failure::TooLarge, tooLarge, error, failure);
    }
  }
  ::close(fd);
  bytes.resize(have);
  return true;
}

}  // namespace engine
