#pragma once

#include <memory>
#include <string>

namespace engine {

// One run at a time on a data directory: two runs saving the same keys would each lose the
// other's progress. An advisory lock on a file in the directory, held for as long as this
// object lives; the system drops it with the process, however that ends, so a killed run never
// leaves the directory locked.
class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "quillmoor.lock";

  // Null, with one line in `error` naming the directory, when another process holds it or the
  // lock file cannot be made. Never waits.
  static std::unique_ptr<DataDirectoryLock> Acquire(const std::string& dir, std::string& error);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  explicit DataDirectoryLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
