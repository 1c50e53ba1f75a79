#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HangWatchdog.h"
#include "tests/support/TempDir.h"

// Autoplay runs killed at random moments, over and over on one data directory: each kill must
// leave a sound store, and no progress may go back. Registered as a test of its own.

namespace {

struct Progress {
  std::string problem;  // empty when the store is sound
  int levelComplete = 0;
  double totalBlocks = 0.0;
};

// Opens the store as the next run would and reads what progress it holds.
Progress Inspect(const std::string& file) {
  Progress p;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    p.problem = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return p;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string line = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      if (line != "ok") p.problem += line + "; ";
    }
  } else {
    p.problem = std::string("integrity check: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      if (key == "LevelComplete") p.levelComplete = sqlite3_column_int(stmt, 1);
      if (key == "TotalBlocks")
        p.totalBlocks =
            std::strtod(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), nullptr);
    }
  } else if (p.problem.empty()) {
    p.problem = std::string("reading: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return p;
}

std::string ReadAll(const std::string& path) {
  std::stringstream ss;
  ss << std::ifstream(path).rdbuf();
  return ss.str();
}

// Starts the game; its output goes to `log`.
pid_t Spawn(const std::vector<std::string>& args, const std::string& log) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(QUILLMOOR_BINARY));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, STDOUT_FILENO);
      dup2(fd, STDERR_FILENO);
    }
    execv(QUILLMOOR_BINARY, argv.data());
    _exit(127);
  }
  return pid;
}

}  // namespace

TEST(CrashDurabilityTest, KilledAutoplayRunsNeverDamageTheStoreOrLoseProgress) {
  // Sixty runs killed on a schedule of wall time; each run is bounded on its own.
  HangWatchdog::Allow(300);
  TempDir dir;
  const std::string store = dir / "prefs.sqlite3";
  const std::string log = dir / "run.log";
  const std::vector<std::string> common = {"--headless", "--autoplay",
                                           "--content",  QUILLMOOR_SOURCE_DIR "/content",
                                           "--data-dir", dir.path()};
  auto runLevels = [&](int levels) {
    std::vector<std::string> args = common;
    // Bounded by game time too, so a stall in play fails the test in seconds.
    args.insert(args.end(), {"--levels", std::to_string(levels), "--seconds", "300",
                             "--stage-budget", "60", "--report", dir / "report.json"});
    pid_t pid = Spawn(args, log);
    int status = -1;
    // A run whose frames stop coming at all is killed rather than waited for.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
  };

  // One level played to the end sets the pace: kills then fall from before the store is open
  // to a few levels into play, however fast this build runs.
  auto started = std::chrono::steady_clock::now();
  int status = runLevels(1);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(log);
  auto level = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  const int windowMs = std::clamp(static_cast<int>(level.count()) * 4, 40, 1000);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("kill schedule seed " + std::to_string(seed) + ", window " +
               std::to_string(windowMs) + " ms");
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfterMs(0, windowMs);

  Progress last = Inspect(store);
  ASSERT_EQ(last.levelComplete, 1);
  for (int kill = 0; kill < 60; ++kill) {
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--seed", std::to_string(random() % 1000)});
    pid_t pid = Spawn(args, log);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
    ::kill(pid, SIGKILL);
    int killed = 0;
    waitpid(pid, &killed, 0);
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL)
        << "run " << kill << " ended by itself, status " << killed << ":\n"
        << ReadAll(log);

    Progress now = Inspect(store);
    ASSERT_EQ(now.problem, "") << "after kill " << kill;
    ASSERT_GE(now.levelComplete, last.levelComplete) << "after kill " << kill;
    ASSERT_GE(now.totalBlocks, last.totalBlocks) << "after kill " << kill;
    last = now;
  }

  EXPECT_GT(last.levelComplete, 1) << "no kill came after a completed level";

  // A clean run on what the kills left goes on from there, finding nothing to complain about.
  status = runLevels(1);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(log);
  nlohmann::json report = nlohmann::json::parse(ReadAll(dir / "report.json"), nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["levelCompleteAtStart"], last.levelComplete);
  EXPECT_EQ(report["errors"]["count"], 0) << report["errors"].dump();
  EXPECT_EQ(Inspect(store).levelComplete, last.levelComplete + 1);
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos)
        << "a store was found damaged and moved aside: " << e.path();
}
