#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value table in one SQLite file (write-ahead log, one transaction per commit). Every
// statement binds its values as parameters.
class SqliteStore {
 public:
  // NotADatabase: the file holds something else or is damaged. Foreign: a sound database that
  // holds tables of something else; nothing in it was changed. Failed: it cannot be opened at all.
  enum class OpenResult { Ok, NotADatabase, Foreign, Failed };
  // Busy: another connection holds the lock; nothing was written and trying later may work.
  enum class CommitResult { Ok, Busy, Failed };

  // Opens or creates the file and reads every row into `rows` (`error` says why when not Ok).
  static std::unique_ptr<SqliteStore> Open(const std::string& path,
                                           std::map<std::string, StoreValue>& rows,
                                           OpenResult& result, std::string& error);
  ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // In one transaction: everything deleted first when `clearFirst`, then each key written (or
  // deleted, for a null value). On failure nothing of it is kept and `error` says why, naming
  // the key whose write failed.
  CommitResult Commit(bool clearFirst,
                      const std::vector<std::pair<std::string, const StoreValue*>>& changes,
                      std::string& error);
  // How long a commit waits for another connection's lock before it is Busy.
  void SetLockWait(int milliseconds);
  // Moves the write-ahead log into the database file and closes it, so the file alone holds
  // everything. False, with `error`, when the log could not be emptied (the data is still safe
  // in it). The store is unusable afterwards.
  bool Close(std::string& error);

  // How long opening waits for another connection's lock; commits in play do not wait.
  static constexpr int kOpenLockWaitMs = 2000;

 private:
  SqliteStore() = default;
  bool Exec(const char* sql, std::string& error);
  void Finalize();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
