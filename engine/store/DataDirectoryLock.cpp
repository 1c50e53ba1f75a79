#include "engine/store/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/TextExcerpt.h"

namespace engine {

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::string& dir,
                                                              std::string& error) {
  const std::string quoted = "\"" + TextExcerpt::Of(dir, 200) + "\"";
  const std::string path = (std::filesystem::path(dir) / kFileName).string();
  // Close-on-exec: a browser started by the game must not go on holding the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "cannot lock the data directory " + quoted + ": " + std::strerror(errno);
    return nullptr;
  }
  int rc = 0;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int cause = errno;
    ::close(fd);
    error = cause == EWOULDBLOCK
                ? "the data directory " + quoted +
                      " is in use by another run of the game; quit it first or choose another "
                      "--data-dir"
                : "cannot lock the data directory " + quoted + ": " + std::strerror(cause);
    return nullptr;
  }
  return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
  ::close(fd_);
}

}  // namespace engine
