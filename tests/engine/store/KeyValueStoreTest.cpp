#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/DataDirectoryLock.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::string File() const { return dir / "prefs.sqlite3"; }
  // A second connection to the file, as another process would hold it.
  sqlite3* Connect(const std::string& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    connections_.push_back(db);
    return db;
  }
  static void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << sql << ": " << (message ? message : "");
    sqlite3_free(message);
  }
  static std::string Bytes(const std::string& path) {
    std::stringstream ss;
    ss << std::ifstream(path, std::ios::binary).rdbuf();
    return ss.str();
  }
  void TearDown() override {
    for (sqlite3* db : connections_) sqlite3_close_v2(db);
  }

  TempDir dir;
  std::vector<sqlite3*> connections_;
};

struct Stored {
  std::string key;
  std::variant<int32_t, std::string> value;
};

const std::vector<Stored> kValues = {
    {"Stars", 1250},
    {"Min", INT_MIN},
    {"Max", INT_MAX},
    {"SelectedHole", std::string("red")},
    {"Empty", std::string("")},
    {"Array", std::string(R"({"array":[4,0,7]})")},
    {"Unicode ключ", std::string("ünïcødé ✓")},
    {"'; DROP TABLE kv; --", std::string("Robert'); DELETE FROM kv; --")},
};

TEST_F(KeyValueStoreTest, SavedValuesReadBackAfterReopening) {
  {
    auto store = KeyValueStore::Open(File());
    for (const auto& v : kValues) {
      if (const auto* i = std::get_if<int32_t>(&v.value)) {
        store->SetInt(v.key, *i);
      } else {
        store->SetString(v.key, std::get<std::string>(v.value));
      }
    }
    store->SetInt("Gone", 1);
    store->SetString("Retyped", "text");
    ASSERT_TRUE(store->Save());
    store->DeleteKey("Gone");
    store->SetInt("Retyped", 3);
    ASSERT_TRUE(store->Save());
  }
  auto store = KeyValueStore::Open(File());
  for (const auto& v : kValues) {
    SCOPED_TRACE(v.key);
    EXPECT_TRUE(store->HasKey(v.key));
    if (const auto* i = std::get_if<int32_t>(&v.value)) {
      EXPECT_EQ(store->GetInt(v.key), *i);
      EXPECT_EQ(store->GetString(v.key, "none"), "none") << "an integer is no text";
    } else {
      EXPECT_EQ(store->GetString(v.key), std::get<std::string>(v.value));
      EXPECT_EQ(store->GetInt(v.key, -1), -1) << "a text is no integer";
    }
  }
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetInt("Retyped"), 3);
  EXPECT_EQ(store->GetInt("Missing"), 0);
  EXPECT_EQ(store->GetString("Missing"), "");
}

TEST_F(KeyValueStoreTest, ChangesReachTheFileOnlyWithASave) {
  auto writer = KeyValueStore::Open(File());
  writer->SetInt("Stars", 5);
  EXPECT_FALSE(KeyValueStore::Open(File())->HasKey("Stars"));
  ASSERT_TRUE(writer->Save());
  EXPECT_EQ(KeyValueStore::Open(File())->GetInt("Stars"), 5);

  writer->DeleteAll();
  writer->SetInt("Keys", 2);
  EXPECT_EQ(KeyValueStore::Open(File())->GetInt("Stars"), 5);
  ASSERT_TRUE(writer->Save());
  auto reader = KeyValueStore::Open(File());
  EXPECT_FALSE(reader->HasKey("Stars"));
  EXPECT_EQ(reader->GetInt("Keys"), 2);
}

TEST_F(KeyValueStoreTest, DeletedForGoodStaysEmptyWhateverIsWrittenAfterwards) {
  auto store = KeyValueStore::Open(File());
  store->SetInt("Stars", 5);
  store->SetString("TotalBlocks", "16");
  ASSERT_TRUE(store->Save());
  store->SetInt("Keys", 2);  // unsaved: goes as well
  ASSERT_TRUE(store->DeleteAllForGood());
  EXPECT_TRUE(KeyValueStore::Open(File())->Keys().empty()) << "saved at once";
  // What a teardown writes back afterwards.
  store->SetString("TotalBlocks", "30");
  store->SetInt("Stars", 1);
  store->DeleteKey("Stars");
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_FALSE(store->hasUnsavedChanges());
  ASSERT_TRUE(store->Close());
  EXPECT_TRUE(KeyValueStore::Open(File())->Keys().empty());
}

TEST_F(KeyValueStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndPlayStartsFromDefaults) {
  const std::string garbage(600, 'x');
  std::ofstream(File()) << garbage;
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  auto store = KeyValueStore::Open(File());
  engine::Log::SetStderrEnabled(true);

  EXPECT_TRUE(log.Contains("is unusable")) << "an error names the file";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(store->Keys().empty());
  std::vector<std::filesystem::path> aside;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0)
      aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  std::stringstream kept;
  kept << std::ifstream(aside[0]).rdbuf();
  EXPECT_EQ(kept.str(), garbage) << "the old file is kept as it was";

  store->SetInt("Stars", 9);
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(KeyValueStore::Open(File())->GetInt("Stars"), 9);
}

// SQLite's verdict on a damaged page runs over many lines; the log gets one.
TEST_F(KeyValueStoreTest, AFailedIntegrityCheckIsReportedInOneLine) {
  {
    sqlite3* db = Connect(File());
    Exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    Exec(db,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
         "INSERT INTO kv SELECT 'k' || i, printf('%.50c', 'v') FROM n");
    sqlite3_close_v2(db);
    connections_.clear();
  }
  std::string bytes = Bytes(File());
  ASSERT_GT(bytes.size(), 4u * 4096);
  // Cell offsets of the third page point out of it.
  for (size_t i = 2 * 4096 + 100; i < 2 * 4096 + 300; ++i) bytes[i] = 'A';
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;

  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  auto store = KeyValueStore::Open(File());
  engine::Log::SetStderrEnabled(true);
  ASSERT_EQ(log.entries().size(), 1u);
  const std::string& line = log.entries()[0].message;
  EXPECT_NE(line.find("integrity check"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_LT(line.size(), 600u) << line;
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeOpenedLeavesAMemoryStoreWhoseSavesFail) {
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  auto store = KeyValueStore::Open(dir / "no/such/folder/prefs.sqlite3");
  store->SetInt("Stars", 1);
  EXPECT_FALSE(store->Save());
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("cannot be opened"));
  EXPECT_EQ(store->GetInt("Stars"), 1);
}

TEST_F(KeyValueStoreTest, ValuesSavedBeforeTheProcessIsKilledAreThereAfterARestart) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto store = KeyValueStore::Open(File());
    for (int i = 0; i < 50; ++i) store->SetInt("k" + std::to_string(i), i * 7);
    store->SetString("SelectedHole", "gold");
    bool saved = store->Save();
    // Unsaved on purpose: a kill must not bring in half a save either.
    store->SetInt("k0", -1);
    char byte = saved ? '1' : '0';
    if (write(ready[1], &byte, 1) != 1) _exit(3);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(byte, '1') << "the save itself failed";

  auto store = KeyValueStore::Open(File());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt("k" + std::to_string(i), -99), i * 7);
  EXPECT_EQ(store->GetString("SelectedHole"), "gold");
}

TEST_F(KeyValueStoreTest, AFailedWriteKeepsNothingOfTheSaveAndEveryChangePending) {
  auto store = KeyValueStore::Open(File());
  store->SetInt("Stars", 1);
  ASSERT_TRUE(store->Save());
  // One key the file refuses, in the middle of the save (keys are written in order).
  Exec(Connect(File()),
       "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'Keys' "
       "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END");
  store->SetInt("Stars", 2);
  store->SetInt("Keys", 3);
  store->SetString("SelectedHole", "gold");
  {
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    EXPECT_FALSE(store->Save());
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Keys")) << "the error names the key";
    EXPECT_TRUE(log.Contains("refused for the test")) << "and gives SQLite's message";
  }
  EXPECT_TRUE(store->hasUnsavedChanges());
  {
    auto reader = KeyValueStore::Open(File());
    EXPECT_EQ(reader->GetInt("Stars"), 1) << "nothing of the failed save is kept";
    EXPECT_FALSE(reader->HasKey("SelectedHole"));
  }

  Exec(Connect(File()), "DROP TRIGGER refuse");
  ASSERT_TRUE(store->Save()) << "the next save brings every change";
  auto reader = KeyValueStore::Open(File());
  EXPECT_EQ(reader->GetInt("Stars"), 2);
  EXPECT_EQ(reader->GetInt("Keys"), 3);
  EXPECT_EQ(reader->GetString("SelectedHole"), "gold");
}

// A disk that stays full: told once, with the reason, then retried quietly until a save gets
// through, which clears it.
TEST_F(KeyValueStoreTest, SavesThatKeepFailingAreToldOnceAndClearedByASuccess) {
  auto store = KeyValueStore::Open(File());
  store->SetInt("Stars", 1);
  ASSERT_TRUE(store->Save());
  Exec(Connect(File()),
       "CREATE TRIGGER full BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
  std::vector<std::string> heard;
  int key = 0;
  KeyValueStore::SaveProblemChanged.Join(&key, [&](const std::string& p) { heard.push_back(p); });
  int saved = 0;
  KeyValueStore::Saved.Join(&key, [&] { ++saved; });

  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  for (int save = 0; save < 20; ++save) {
    store->SetInt("Stars", 2 + save);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->RetryBlockedSave()) << "retried in the next frame";
  }
  engine::Log::SetStderrEnabled(true);
  EXPECT_EQ(log.entries().size(), 1u) << "one line for the whole failure";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("disk is full"));
  EXPECT_NE(store->saveProblem().find("disk is full"), std::string::npos) << store->saveProblem();
  ASSERT_EQ(heard.size(), 1u) << "the notice is raised once";
  EXPECT_EQ(heard[0], store->saveProblem());
  EXPECT_EQ(saved, 0) << "nothing reached the file";

  Exec(Connect(File()), "DROP TRIGGER full");
  EXPECT_TRUE(store->RetryBlockedSave()) << "the quiet retry gets through";
  EXPECT_EQ(store->saveProblem(), "");
  EXPECT_TRUE(store->hadSaveProblem()) << "the run remembers it";
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], "") << "and the notice is cleared";
  EXPECT_EQ(saved, 1) << "the save that got through is told";
  EXPECT_TRUE(store->RetryBlockedSave()) << "nothing left to retry";
  EXPECT_EQ(saved, 1) << "nothing new was saved";
  KeyValueStore::SaveProblemChanged.Leave(&key);
  KeyValueStore::Saved.Leave(&key);
  EXPECT_EQ(KeyValueStore::Open(File())->GetInt("Stars"), 21);
}

TEST_F(KeyValueStoreTest, ADatabaseOfSomethingElseIsLeftAsItIsAndReported) {
  const char* schemas[] = {
      "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)",
      "CREATE TABLE kv (k TEXT, v TEXT, extra INTEGER)",
      // Ours, beside one of something else.
      ("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID; "
       "CREATE TABLE scores (n INTEGER)"),
  };
  for (const char* schema : schemas) {
    SCOPED_TRACE(schema);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    Exec(other, schema);
    sqlite3_close(other);
    const std::string before = Bytes(File());

    std::string error;
    EXPECT_EQ(KeyValueStore::OpenFile(File(), error), nullptr);
    EXPECT_NE(error.find("something else"), std::string::npos) << error;
    EXPECT_NE(error.find(File()), std::string::npos) << error;

    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    auto store = KeyValueStore::Open(File());
    store->SetInt("Stars", 1);
    EXPECT_FALSE(store->Save()) << "a store that stands in for the file fails its saves";
    store.reset();
    engine::Log::SetStderrEnabled(true);

    EXPECT_EQ(Bytes(File()), before) << "the file is not changed";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.sqlite3"}) << "nothing moved or added";
  }
}

TEST_F(KeyValueStoreTest, ClosingLeavesEverythingInTheDatabaseFileItself) {
  auto store = KeyValueStore::Open(File());
  store->SetInt("LevelComplete", 4);
  ASSERT_TRUE(store->Save());
  ASSERT_TRUE(store->Close());
  // A change after the close, as a component makes it while it is torn down.
  store->SetInt("Stars", 7);
  ASSERT_TRUE(store->Save());

  EXPECT_FALSE(std::filesystem::exists(File() + "-wal"));
  std::filesystem::create_directories(dir / "copy");
  std::filesystem::copy_file(File(), dir / "copy/prefs.sqlite3");
  auto copy = KeyValueStore::Open(dir / "copy/prefs.sqlite3");
  EXPECT_EQ(copy->GetInt("LevelComplete"), 4);
  EXPECT_EQ(copy->GetInt("Stars"), 7);
}

// The default file system with its sleeps counted and skipped: a lock wait shows as sleeps.
// (The file system keeps its own data in pAppData, so the count lives beside it.)
struct CountingVfs {
  CountingVfs() {
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.zName = "counting";
    vfs.xSleep = [](sqlite3_vfs*, int) {
      ++sleeps;
      return 0;
    };
    sleeps = 0;
    sqlite3_vfs_register(&vfs, 1);
  }
  ~CountingVfs() {
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(real, 1);
  }
  sqlite3_vfs* real;
  sqlite3_vfs vfs;
  static inline int sleeps = 0;
};

TEST_F(KeyValueStoreTest, ASaveMeetingAnotherProcesssLockNeverWaitsAndIsRetriedLater) {
  CountingVfs counting;
  {
    auto store = KeyValueStore::Open(File());
    store->SetInt("Stars", 1);
    ASSERT_TRUE(store->Save());
    sqlite3* other = nullptr;  // closed here, while its file system is still registered
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    Exec(other, "BEGIN IMMEDIATE");

    counting.sleeps = 0;
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    store->SetInt("Stars", 2);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->RetryBlockedSave()) << "still locked in the next frame";
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(counting.sleeps, 0) << "a frame never waits for the lock";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one warning for the whole wait";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(store->GetInt("Stars"), 2) << "the value is kept";

    Exec(other, "ROLLBACK");
    sqlite3_close(other);
    EXPECT_TRUE(store->RetryBlockedSave());
    EXPECT_FALSE(store->hasUnsavedChanges());
  }
  EXPECT_EQ(KeyValueStore::Open(File())->GetInt("Stars"), 2);
}

TEST(DataDirectoryTest, CommandLineThenXdgDataHomeThenHome) {
  struct Case {
    std::string cli;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/tmp/d", "/xdg", "/home/p", "/tmp/d"},
      {"rel/dir", nullptr, "/home/p", "rel/dir"},
      {"", "/xdg", "/home/p", "/xdg/quillmoor"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/quillmoor"},
      {"", "", "/home/p", "/home/p/.local/share/quillmoor"},
      {"", nullptr, "/home/p", "/home/p/.local/share/quillmoor"},
      {"", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::DataDirectory::Resolve(c.cli, c.xdg, c.home), c.expected)
        << c.cli << " | " << (c.xdg ? c.xdg : "null") << " | " << (c.home ? c.home : "null");
  }
}

TEST(DataDirectoryTest, PrepareCreatesTheDirectoryAndTheStoreOpensInIt) {
  TempDir dir;
  std::string error;
  std::string made = engine::DataDirectory::Prepare(dir / "a/b/c", error);
  EXPECT_EQ(made, dir / "a/b/c");
  EXPECT_TRUE(std::filesystem::is_directory(made)) << error;
  auto store = KeyValueStore::OpenInDataDirectory(dir / "a/b/c", error);
  ASSERT_NE(store, nullptr) << error;
  store->SetInt("Stars", 3);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->path(), dir / "a/b/c/prefs.sqlite3");

  dir.Write("file", "not a folder");
  EXPECT_EQ(KeyValueStore::OpenInDataDirectory(dir / "file", error), nullptr);
  EXPECT_NE(error.find("not a directory"), std::string::npos) << error;
}

TEST(DataDirectoryTest, OneHolderAtATimeAndAKilledHolderLeavesItFree) {
  TempDir dir;
  std::string error;
  {
    auto first = engine::DataDirectoryLock::Acquire(dir.path(), error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(engine::DataDirectoryLock::Acquire(dir.path(), error), nullptr);
    EXPECT_NE(error.find(dir.path()), std::string::npos) << "the refusal names it: " << error;
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  EXPECT_NE(engine::DataDirectoryLock::Acquire(dir.path(), error), nullptr) << "released";

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    std::string childError;
    auto held = engine::DataDirectoryLock::Acquire(dir.path(), childError);
    char byte = held ? '1' : '0';
    if (write(ready[1], &byte, 1) != 1) _exit(3);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  EXPECT_EQ(byte, '1');
  EXPECT_EQ(engine::DataDirectoryLock::Acquire(dir.path(), error), nullptr) << "held by the child";
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_NE(engine::DataDirectoryLock::Acquire(dir.path(), error), nullptr) << error;
}

}  // namespace
