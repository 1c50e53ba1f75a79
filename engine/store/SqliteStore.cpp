#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"

namespace engine {

namespace {

std::string Message(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    const char* detail = sqlite3_errmsg(db);
    if (detail && text != detail) text += std::string(": ") + detail;
  }
  return text;
}

bool IsDamaged(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  int bytes = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What the file holds besides our table, checked before anything is written to it: a database
// of something else is reported, never adopted. `ours` tells whether our table is there.
int FindForeign(sqlite3* db, std::vector<std::string>& foreign, bool& ours) {
  ours = false;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(
      db, "SELECT name, tbl_name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
      -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string name = ColumnText(stmt, 0);
    if (ColumnText(stmt, 1) != "kv") {
      foreign.push_back(name);
    } else if (name == "kv") {
      ours = true;
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;
  if (!ours) return SQLITE_OK;
  // A table of that name with other columns belongs to something else too.
  std::vector<std::string> columns;
  rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('kv')", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) columns.push_back(ColumnText(stmt, 0));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return rc;
  if (columns != std::vector<std::string>{"key", "value"}) foreign.emplace_back("kv");
  return SQLITE_OK;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  const size_t shown = std::min<size_t>(names.size(), 5);
  for (size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + names[i].substr(0, 40);
  if (names.size() > shown) text += " and " + std::to_string(names.size() - shown) + " more";
  return text;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path,
                                               std::map<std::string, StoreValue>& rows,
                                               OpenResult& result, std::string& error) {
  rows.clear();
  auto store = std::unique_ptr<SqliteStore>(new SqliteStore());
  int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) {
    error = Message(store->db_, rc);
    result = OpenResult::Failed;
    return nullptr;
  }
  store->SetLockWait(kOpenLockWaitMs);
  sqlite3_extended_result_codes(store->db_, 1);

  auto fail = [&](int code) {
    error = Message(store->db_, code);
    result = IsDamaged(code) ? OpenResult::NotADatabase : OpenResult::Failed;
    return nullptr;
  };

  std::vector<std::string> foreign;
  bool ours = false;
  rc = FindForeign(store->db_, foreign, ours);
  if (rc != SQLITE_OK) return fail(rc);
  if (!foreign.empty()) {
    error = "a database of something else, holding " + JoinNames(foreign);
    result = OpenResult::Foreign;
    return nullptr;
  }

  // WAL: a commit is in the log before it returns, so a killed process loses nothing saved.
  const char* setup[] = {
      "PRAGMA journal_mode=WAL",
      "PRAGMA synchronous=NORMAL",
      "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
  };
  for (const char* sql : setup) {
    rc = sqlite3_exec(store->db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(store->db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
  if (verdict != "ok") {
    error = "integrity check: " + TextExcerpt::Of(verdict, 200);
    result = OpenResult::NotADatabase;
    return nullptr;
  }

  sqlite3_stmt* select = nullptr;
  rc = sqlite3_prepare_v2(store->db_, "SELECT key, value FROM kv", -1, &select, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
          Log::Warning("stored integer out of range is ignored: " + key);
          break;
        }
        rows[key] = static_cast<int32_t>(v);
        break;
      }
      case SQLITE_TEXT:
        rows[key] = ColumnText(select, 1);
        break;
      default:
        Log::Warning("stored value of an unknown kind is ignored: " + key);
        break;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail(rc);

  rc = sqlite3_prepare_v2(store->db_, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1,
                          &store->upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc =
      sqlite3_prepare_v2(store->db_, "DELETE FROM kv WHERE key = ?1", -1, &store->remove_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // A lock held elsewhere must not stall a frame: a busy commit is tried again later instead.
  store->SetLockWait(0);
  result = OpenResult::Ok;
  return store;
}

SqliteStore::~SqliteStore() {
  Finalize();
  sqlite3_close_v2(db_);
}

void SqliteStore::Finalize() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = nullptr;
  remove_ = nullptr;
}

void SqliteStore::SetLockWait(int milliseconds) {
  sqlite3_busy_timeout(db_, milliseconds);
}

bool SqliteStore::Close(std::string& error) {
  Finalize();
  bool ok = true;
  sqlite3_stmt* checkpoint = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &checkpoint, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(checkpoint);
  if (rc == SQLITE_ROW && sqlite3_column_int(checkpoint, 0) != 0) {
    error = "the write-ahead log is in use by another process";
    ok = false;
  } else if (rc != SQLITE_ROW) {
    error = Message(db_, rc);
    ok = false;
  }
  sqlite3_finalize(checkpoint);
  rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) {
    if (ok) error = Message(db_, rc);
    ok = false;
    sqlite3_close_v2(db_);
  }
  db_ = nullptr;
  return ok;
}

bool SqliteStore::Exec(const char* sql, std::string& error) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  error = Message(db_, rc);
  return false;
}

SqliteStore::CommitResult SqliteStore::Commit(
    bool clearFirst, const std::vector<std::pair<std::string, const StoreValue*>>& changes,
    std::string& error) {
  if (db_ == nullptr || upsert_ == nullptr) {
    error = "the store is closed";
    return CommitResult::Failed;
  }
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = Message(db_, rc);
    return IsBusy(rc) ? CommitResult::Busy : CommitResult::Failed;
  }
  bool ok = !clearFirst || Exec("DELETE FROM kv", error);
  for (const auto& [key, value] : changes) {
    if (!ok) break;
    sqlite3_stmt* stmt = value ? upsert_ : remove_;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (const auto* i = std::get_if<int32_t>(value)) {
        sqlite3_bind_int64(stmt, 2, *i);
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
      error = (value ? "writing " : "deleting ") + key.substr(0, 80) + ": " + Message(db_, rc);
      ok = false;
    }
    sqlite3_reset(stmt);
  }
  if (ok) {
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return CommitResult::Ok;
    error = Message(db_, rc);
  }
  // Half a save is never kept: the caller keeps every change for the next try.
  std::string ignored;
  Exec("ROLLBACK", ignored);
  return IsBusy(rc) ? CommitResult::Busy : CommitResult::Failed;
}

}  // namespace engine
