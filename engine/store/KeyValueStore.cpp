#include "engine/store/KeyValueStore.h"

#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SqliteStore.h"

namespace engine {

namespace {

// Renames the damaged file (and its log files) out of the way; the new name, or empty when
// that fails and the file must not be touched.
std::string MoveAside(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string aside = path + ".corrupt-" + stamp;
  for (int n = 2; std::filesystem::exists(aside); ++n)
    aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) return {};
  // SQLite's own naming, so the moved file opens with its log if someone wants to look.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (std::filesystem::exists(path + suffix))
      std::filesystem::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

std::unique_ptr<KeyValueStore>& Holder() {
  // Never destroyed: the executable saves before it quits, and a store must not save from a
  // static destructor after the log is gone.
  static auto* holder = new std::unique_ptr<KeyValueStore>();
  return *holder;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
  if (file_ || (closed_ && hasUnsavedChanges())) Close();
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::string& path,
                                                       std::string& error) {
  auto store = InMemory();
  SqliteStore::OpenResult result = SqliteStore::OpenResult::Failed;
  std::string reason;
  store->file_ = SqliteStore::Open(path, store->values_, result, reason);
  if (result == SqliteStore::OpenResult::NotADatabase) {
    std::string aside = MoveAside(path);
    if (aside.empty()) {
      error =
          "the stored data at " + path + " is unusable (" + reason + ") and cannot be moved aside";
      return nullptr;
    }
    Log::Error("the stored data at " + path + " is unusable (" + reason + "); it was moved to " +
               aside + " and play starts from defaults");
    store->file_ = SqliteStore::Open(path, store->values_, result, reason);
  }
  if (result == SqliteStore::OpenResult::Foreign) {
    error = "the stored data at " + path + " is " + reason +
            "; it is left as it is (move it away or choose another data directory)";
    return nullptr;
  }
  if (result != SqliteStore::OpenResult::Ok) {
    error = "the stored data at " + path + " cannot be opened (" + reason + ")";
    return nullptr;
  }
  store->path_ = path;
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
  std::string error;
  if (auto store = OpenFile(path, error)) return store;
  Log::Error(error + "; this run keeps its changes in memory only");
  auto store = InMemory();
  store->fileLost_ = true;
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInDataDirectory(
    const std::string& fromCommandLine, std::string& error) {
  std::string dir = DataDirectory::Prepare(fromCommandLine, error);
  if (dir.empty()) {
    error = "no data directory: " + error;
    return nullptr;
  }
  return OpenFile((std::filesystem::path(dir) / kFileName).string(), error);
}

bool KeyValueStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

bool KeyValueStore::HoldsText(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool KeyValueStore::Writable(const std::string& key) {
  if (!deletedForGood_) return true;
  if (!reportedDroppedWrite_) {
    Log::Info("the stored data was deleted for good: the write of '" + key +
              "' and any after it are dropped");
    reportedDroppedWrite_ = true;
  }
  return false;
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) {
  if (!Writable(key)) return;
  values_[key] = value;
  dirty_.insert(key);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  if (!Writable(key)) return;
  values_[key] = value;
  dirty_.insert(key);
}

void KeyValueStore::DeleteKey(const std::string& key) {
  if (!Writable(key)) return;
  if (values_.erase(key) != 0) dirty_.insert(key);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

bool KeyValueStore::DeleteAllForGood() {
  DeleteAll();
  deletedForGood_ = true;
  return Save();
}

bool KeyValueStore::Save() {
  if (!file_ && !closed_) {
    // Opening said already why nothing reaches the disk; a save is not a success then.
    if (fileLost_) return false;
    dirty_.clear();
    cleared_ = false;
    return true;
  }
  if (!hasUnsavedChanges()) return true;
  if (file_) return Commit();

  // After Close: a late change (a component saving as it is torn down) still reaches the file,
  // which is left checkpointed again.
  std::map<std::string, StoreValue> ignored;
  SqliteStore::OpenResult result = SqliteStore::OpenResult::Failed;
  std::string error;
  file_ = SqliteStore::Open(path_, ignored, result, error);
  if (!file_) {
    SaveFailed(error);
    return false;
  }
  file_->SetLockWait(SqliteStore::kOpenLockWaitMs);
  bool saved = Commit();
  CloseFile();
  return saved;
}

bool KeyValueStore::Commit() {
  std::vector<std::pair<std::string, const StoreValue*>> changes;
  changes.reserve(dirty_.size());
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    changes.emplace_back(key, it == values_.end() ? nullptr : &it->second);
  }
  std::string error;
  SqliteStore::CommitResult result = file_->Commit(cleared_, changes, error);
  // A failure that passes (a moment's I/O error) is not worth telling the player about.
  if (result == SqliteStore::CommitResult::Failed && saveProblem_.empty())
    result = file_->Commit(cleared_, changes, error);
  switch (result) {
    case SqliteStore::CommitResult::Ok:
      dirty_.clear();
      cleared_ = false;
      if (blocked_) Log::Info("the stored data is saved now that the lock on it is released");
      blocked_ = false;
      SaveSucceeded();
      Saved.Raise();
      return true;
    case SqliteStore::CommitResult::Busy:
      // Once per wait, not once a frame.
      if (!blocked_)
        Log::Warning("saving the stored data to " + path_ + " waits for another process (" + error +
                     "); the changes are kept and saved again in the next frames");
      blocked_ = true;
      return false;
    case SqliteStore::CommitResult::Failed:
      break;
  }
  blocked_ = false;
  SaveFailed(error);
  return false;
}

void KeyValueStore::SaveFailed(const std::string& error) {
  if (!saveProblem_.empty()) return;
  saveProblem_ = error.empty() ? "unknown error" : error;
  hadSaveProblem_ = true;
  Log::Error("saving the stored data to " + path_ + " keeps failing (" + saveProblem_ +
             "); play goes on, the changes are kept and saving is tried again every frame");
  SaveProblemChanged.Raise(saveProblem_);
}

void KeyValueStore::SaveSucceeded() {
  if (saveProblem_.empty()) return;
  saveProblem_.clear();
  Log::Info("the stored data is saved again");
  SaveProblemChanged.Raise(saveProblem_);
}

bool KeyValueStore::RetryBlockedSave() {
  if (!blocked_ && (saveProblem_.empty() || !hasUnsavedChanges())) return true;
  return Save();
}

bool KeyValueStore::Close() {
  if (!file_) return Save();
  // At the end of a run a short wait for a lock is better than leaving changes unsaved.
  file_->SetLockWait(SqliteStore::kOpenLockWaitMs);
  bool saved = Save();
  CloseFile();
  closed_ = true;
  return saved;
}

void KeyValueStore::CloseFile() {
  std::string error;
  if (!file_->Close(error))
    Log::Warning("the stored data at " + path_ + " is saved, but its write-ahead log stays (" +
                 error + ")");
  file_.reset();
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

KeyValueStore& KeyValueStore::Current() {
  auto& holder = Holder();
  if (!holder) holder = InMemory();
  return *holder;
}

void KeyValueStore::SetCurrent(std::unique_ptr<KeyValueStore> store) {
  Holder() = store ? std::move(store) : InMemory();
}

// A fresh world keeps its values in memory, never in the player's files.
const StaticReset::Entry kFreshWorld(StaticReset::Phase::Store,
                                     [] { KeyValueStore::SetCurrent(KeyValueStore::InMemory()); });

}  // namespace engine
