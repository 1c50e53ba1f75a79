/*
 * Makes real saves fail and checks that the notice in the game scene follows. A second SQLite
 * connection plants a trigger in the store's file that aborts inserts with its own message;
 * dropping it and retrying the save must hide the notice again. The store on that file has to be
 * current before the game starts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/ui/SaveProblemNotice.h"
#include "scenario/GameScenario.h"
#include "support/TempDir.h"

namespace {

using Quillmoor::SaveProblemNotice;

class SaveNoticeScenarioTest : public GameScenario {
 protected:
  // Opens a separate connection for each statement and closes it again, leaving the store's own
  // connection alone.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }
  std::string File() const { return dir / "prefs.sqlite3"; }
  TempDir dir;
};

// In play, the shipped game scene tells the player while progress cannot be saved, and why.
TEST_F(SaveNoticeScenarioTest, TheNoticeShowsWhileSavesFailAndGoesWithTheNextSave) {
  std::string error;
  auto store = engine::KeyValueStore::OpenFile(File(), error);
  ASSERT_NE(store, nullptr) << error;
  engine::KeyValueStore::SetCurrent(std::move(store));
  StartGame(1);
  SaveProblemNotice* notice = nullptr;
  for (int i = 0; i < engine::SceneManager::sceneCount() && !notice; ++i)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
      if (!notice) notice = root->GetComponentInChildren<SaveProblemNotice>(true);
  ASSERT_NE(notice, nullptr) << "the game scene holds the notice";
  ASSERT_NE(notice->text, nullptr);
  EXPECT_FALSE(notice->gameObject()->activeInHierarchy()) << "hidden while saves succeed";

  // RAISE(ABORT) fails the insert with this text as the SQLite error message, and the notice has
  // to quote it.
  Exec("CREATE TRIGGER full BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
  engine::Log::SetStderrEnabled(false);
  // Adding 5 guarantees a changed value.
  PlayerInfoPrefs::Stars().SetValue(PlayerInfoPrefs::Stars().Value() + 5);
  Frame();
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(notice->gameObject()->activeInHierarchy());
  EXPECT_NE(notice->text->text.find("PROGRESS CANNOT BE SAVED"), std::string::npos);
  EXPECT_NE(notice->text->text.find("disk is full"), std::string::npos) << notice->text->text;

  Exec("DROP TRIGGER full");
  // The blocked save is retried directly instead of being waited for; the frame after it lets the
  // notice update.
  EXPECT_TRUE(engine::KeyValueStore::Current().RetryBlockedSave());
  Frame();
  EXPECT_FALSE(notice->gameObject()->activeInHierarchy()) << "a save that gets through clears it";
}

}  // namespace
