#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::string File() const { return dir / "prefs.sqlite3"; }
  TempDir dir;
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
}

}  // namespace
