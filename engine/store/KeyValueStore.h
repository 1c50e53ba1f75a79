#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticEvent.h"
#include "engine/store/StoreValue.h"

namespace engine {

class SqliteStore;

// The player's stored data: integers and texts under string keys. Reads and writes go to an
// in-memory copy; Save commits every change since the last save to the file in one
// transaction, and once it returns true the changes survive the process being killed.
class KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Nothing is written anywhere (tests, or a run whose file cannot be opened).
  static std::unique_ptr<KeyValueStore> InMemory();
  // Opens or creates the SQLite file. A file that is not a usable database is moved aside as
  // <path>.corrupt-<time> with an error in the log, and the store starts empty. Null, with the
  // reason in `error`, when the store cannot live in that file: it cannot be opened, or it is a
  // database of something else (left as it is).
  static std::unique_ptr<KeyValueStore> OpenFile(const std::string& path, std::string& error);
  // The same, but a store that cannot live in the file keeps changes in memory only, logs why,
  // and fails every save.
  static std::unique_ptr<KeyValueStore> Open(const std::string& path);
  // The store in the data directory (see DataDirectory), created when missing: what the
  // executable calls at start-up. Null, with the reason in `error`, when there is no such
  // directory or the store cannot live there.
  static std::unique_ptr<KeyValueStore> OpenInDataDirectory(const std::string& fromCommandLine,
                                                            std::string& error);
  // Closes (see Close).
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool HasKey(const std::string& key) const;
  // True when the key holds a text (false when it is missing or holds an integer).
  bool HoldsText(const std::string& key) const;
  // The stored integer; `defaultValue` when the key is missing or holds a text.
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  // The stored text; `defaultValue` when the key is missing or holds an integer.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Deletes everything, saves, and keeps the store empty for the rest of the process: every
  // later write or delete is dropped (logged once), so what is torn down after a wipe before
  // quitting (a counter writing back its total) brings nothing back. The save's result.
  bool DeleteAllForGood();
  // False when the file could not be written: with an error in the log, or a warning when
  // another process holds its lock (then the save never waits; see RetryBlockedSave). Nothing
  // of a failed save is kept in the file, and every change stays unsaved for the next save. An
  // in-memory store has nothing to write, unless it stands in for a file that could not be
  // opened: then every save is false.
  bool Save();
  // A save that another process's lock refused, or that keeps failing (see saveProblem), is
  // tried again here, once a frame, without waiting for the lock; true when nothing is left
  // waiting.
  bool RetryBlockedSave();
  // Saves, waiting a moment for a lock, and moves everything into the database file itself
  // (no write-ahead log beside it), so a copy of that file alone holds everything. False when the
  // save failed. Changes made afterwards still reach the file, each save reopening it.
  bool Close();

  bool hasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
  // Why progress cannot be saved: set, with one error in the log, once a save and its retry at
  // once both failed; later failures stay quiet, and the next save that succeeds clears it.
  // Empty while saves succeed.
  const std::string& saveProblem() const { return saveProblem_; }
  // Whether saving failed so at any time since the store was opened.
  bool hadSaveProblem() const { return hadSaveProblem_; }
  // Raised by any store when its saveProblem changes, with the new one.
  static inline StaticEvent<std::string> SaveProblemChanged;
  // Raised by any store once a save has put its changes in the file: where the file itself is
  // kept elsewhere (a browser's storage), that is the moment to write it through.
  static inline StaticEvent<> Saved;
  // Where the data is kept; empty in memory.
  const std::string& path() const { return path_; }
  std::vector<std::string> Keys() const;

  // The store every stored value uses. An in-memory one until the executable sets the real one.
  static KeyValueStore& Current();
  // Installs `store` (the old one saves as it goes); null means a fresh in-memory store.
  static void SetCurrent(std::unique_ptr<KeyValueStore> store);

 private:
  KeyValueStore();
  // False, with the first dropped key logged, once the store is deleted for good.
  bool Writable(const std::string& key);
  bool Commit();
  // A save that failed, `error` saying why: told once, then quiet until a save succeeds.
  void SaveFailed(const std::string& error);
  void SaveSucceeded();
  void CloseFile();

  std::map<std::string, StoreValue> values_;
  std::set<std::string> dirty_;
  bool cleared_ = false;
  std::unique_ptr<SqliteStore> file_;
  std::string path_;
  bool fileLost_ = false;  // meant for a file that could not be used
  bool closed_ = false;
  bool deletedForGood_ = false;
  bool reportedDroppedWrite_ = false;
  bool blocked_ = false;  // the last save met another process's lock
  std::string saveProblem_;
  bool hadSaveProblem_ = false;
};

}  // namespace engine
