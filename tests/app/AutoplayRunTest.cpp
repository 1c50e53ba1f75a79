#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "support/TempDir.h"
#include "tests/support/StageFixtures.h"
#include "tests/support/WallBound.h"

namespace {

namespace fs = std::filesystem;

// Runs the game binary headless with the bot and returns its report. A shipped stage takes
// well under 20 s of game time and a level about 20 s; whatever happens, a stage ends at 60 s
// and the run at 300 s of game time (unless `extra` says otherwise), so a stall in play fails
// the test in seconds.
nlohmann::json Autoplay(const std::string& dataDir, const std::string& extra, int& status,
                        const std::string& content = QUILLMOOR_SOURCE_DIR "/content") {
  std::string report = dataDir + "/report.json";
  fs::remove(report);
  std::string cmd = WallBound() + QUILLMOOR_BINARY + " --headless --autoplay --content " + content +
                    " --data-dir " + dataDir + " --report " + report +
                    " --seconds 300 --stage-budget 60 " + extra + " 2>" + dataDir + "/stderr.txt";
  int raw = std::system(cmd.c_str());
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(report);
  if (!in) return nlohmann::json();
  return nlohmann::json::parse(in, nullptr, false);
}

std::string FreshDir(const std::string& name) {
  std::string dir = ProcessScratch() + "/quillmoor-" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

TEST(AutoplayRunTest, ThreeLevelsThenTheRunGoesOnWhereItStopped) {
  std::string dir = FreshDir("autoplay");
  int status = -1;
  nlohmann::json first = Autoplay(dir, "--levels 3 --seed 7", status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["levelsCompleted"], 3);
  EXPECT_EQ(first["levelCompleteAtStart"], 0);
  EXPECT_EQ(first["levelCompleteAtEnd"], 3);
  EXPECT_EQ(first["errors"]["count"], 0) << first["errors"].dump();
  EXPECT_GT(first["boxesFallen"].get<int>(), 0);
  EXPECT_GE(first["stagesCompleted"].get<int>(), 6);
  EXPECT_TRUE(first["stuckStage"].is_null());
  // One entry per stage played, in order, adding up to the totals.
  ASSERT_TRUE(first["stages"].is_array());
  int launches = 0, fallen = 0, complete = 0;
  for (const auto& stage : first["stages"]) {
    EXPECT_FALSE(stage["name"].get<std::string>().empty());
    launches += stage["launches"].get<int>();
    fallen += stage["boxesFallen"].get<int>();
    if (stage["outcome"] == "complete") ++complete;
    EXPECT_GE(stage["gameSeconds"].get<double>(), 0.0);
  }
  EXPECT_EQ(launches, first["launches"].get<int>());
  // A box that drops after its stage ended (a key) counts in the total alone.
  EXPECT_LE(fallen, first["boxesFallen"].get<int>());
  EXPECT_GT(fallen, 0);
  EXPECT_EQ(complete, first["stagesCompleted"].get<int>());
  {
    // The database file alone, copied as a player would back it up, holds the progress.
    std::string copy = FreshDir("autoplay-copy");
    fs::copy_file(dir + "/prefs.sqlite3", copy + "/prefs.sqlite3");
    auto store = engine::KeyValueStore::Open(copy + "/prefs.sqlite3");
    EXPECT_EQ(store->GetInt("LevelComplete"), 3);
    EXPECT_FALSE(fs::exists(dir + "/prefs.sqlite3-wal")) << "nothing is left in the log";
  }
  // A second run on the same data goes on from level 4.
  nlohmann::json second = Autoplay(dir, "--levels 1 --seed 7", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(second["levelCompleteAtStart"], 3);
  EXPECT_EQ(second["levelCompleteAtEnd"], 4);
}

namespace {

// Every line of one analytics file.
std::vector<nlohmann::json> JsonLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

int EventCount(const std::vector<nlohmann::json>& lines, const std::string& name) {
  int n = 0;
  for (const auto& l : lines) n += l.value("event", "") == name;
  return n;
}

}  // namespace

TEST(AutoplayRunTest, AnalyticsFilesFollowThePlayAndTheReportCountsThem) {
  std::string dir = FreshDir("analytics");
  // The bot watches a rewarded video at every win, which restarts the interstitial cooldown;
  // whether 30 s of play pass before the next stage ends depends on the stages drawn. With a
  // 2 s cooldown every level after the first shows one whatever it holds.
  TempDir content;
  CopyShippedContent(content);
  std::ifstream in(content / "scenes/Game.json");
  std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string from = "\"_interstitialCooldown\": 30";
  size_t at = scene.find(from);
  ASSERT_NE(at, std::string::npos) << "the game scene sets no interstitial cooldown";
  content.Write("scenes/Game.json", scene.replace(at, from.size(), "\"_interstitialCooldown\": 2"));
  int status = -1;
  nlohmann::json report = Autoplay(dir, "--levels 4 --seed 7 --ads fast", status, content.path());
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(report.is_object());
  auto m = JsonLines(dir + "/analytics/service-m.jsonl");
  auto a = JsonLines(dir + "/analytics/service-a.jsonl");
  ASSERT_FALSE(m.empty());
  ASSERT_FALSE(a.empty());
  int stages = report["stagesCompleted"].get<int>();
  EXPECT_EQ(EventCount(m, "Start App"), 1);
  EXPECT_EQ(EventCount(a, "Start App"), 1);
  EXPECT_EQ(EventCount(m, "Complete Level"), 4);
  EXPECT_EQ(EventCount(a, "Complete Level"), 4);
  EXPECT_EQ(EventCount(m, "Complete Stage"), stages);
  EXPECT_EQ(EventCount(a, "Complete Stage"), 0);
  const auto& counted = report["analyticsEvents"];
  EXPECT_EQ(counted["Complete Stage"], stages);
  EXPECT_EQ(counted["Show Ads"], EventCount(m, "Show Ads"));
  // The banner was presented, and the interstitials the bot closed let play go on.
  EXPECT_EQ(report["adsShown"]["banner"], 1);
  EXPECT_GE(report["adsShown"]["interstitial"].get<int>(), 3);
  // The bot opened the first gift and took its multiplier.
  EXPECT_GE(report["adsShown"]["rewarded"].get<int>(), 2);
}

// The win screens lead straight on: after the fourth level the bonus level, then the fifth.
TEST(AutoplayRunTest, TheBonusLevelComesThroughTheWinScreenAfterTheFourthLevel) {
  std::string dir = FreshDir("bonus");
  int status = -1;
  nlohmann::json report = Autoplay(dir, "--levels 7 --seed 7 --ads fast", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(report["levelsCompleted"], 7);
  EXPECT_EQ(report["levelCompleteAtEnd"], 6) << "the bonus level does not count";
  EXPECT_EQ(report["analyticsEvents"]["Complete Bonus Level"], 1);
  std::vector<int> order;  // level numbers as completed, bonus levels negative
  for (const auto& line : JsonLines(dir + "/analytics/service-m.jsonl")) {
    std::string event = line.value("event", "");
    int count = line.contains("properties") ? line["properties"].value("count", 0) : 0;
    if (event == "Complete Level") order.push_back(count);
    if (event == "Complete Bonus Level") order.push_back(-count);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, -5, 5, 6}));
  EXPECT_EQ(report["errors"]["count"], 0) << report["errors"].dump();
}

// A bonus location, which a fresh start would not meet for five levels, is every level.
TEST(AutoplayRunTest, APinnedStageIsEveryLevelAndAnUnknownOneIsAnError) {
  std::string dir = FreshDir("stage");
  int status = -1;
  nlohmann::json report = Autoplay(dir, "--levels 2 --stage b_pillars", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(report["levelsCompleted"], 2);
  ASSERT_TRUE(report["stages"].is_array());
  ASSERT_GE(report["stages"].size(), 2u);
  for (const auto& stage : report["stages"]) EXPECT_EQ(stage["name"], "b_pillars");
  EXPECT_EQ(report["errors"]["count"], 0) << report["errors"].dump();

  nlohmann::json none = Autoplay(dir, "--levels 1 --stage no_such_place", status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(none.is_null()) << "nothing was played";
  std::ifstream err(dir + "/stderr.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("no_such_place"), std::string::npos) << text;
}

// A key away from every box: the bot takes it before it clears the stage, whether launches are
// unlimited or limited with plenty to spare once the first launch has set the pace.
TEST(AutoplayRunTest, TheBotTakesAKeyThatStandsAwayFromTheBoxes) {
  TempDir content;
  CopyShippedContent(content);
  std::ifstream in(content / "templates/fx/effects.json");
  std::string effects((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string from = "\"dropChance\": 35";
  size_t at = effects.find(from);
  ASSERT_NE(at, std::string::npos) << "the key generator has no drop chance";
  content.Write("templates/fx/effects.json",
                effects.replace(at, from.size(), "\"dropChance\": 100"));
  // Three boxes in front of the hole, one far off, and the key's spot to one side.
  std::string stage =
      LocationJson("key_aside", 12, R"({"template": "boxes/cube", "position": [0, 0.25, -3]},
      {"template": "boxes/cube", "position": [0.6, 0.25, -3]},
      {"template": "boxes/cube", "position": [-0.6, 0.25, -3]},
      {"template": "boxes/cube", "position": [4, 0.25, 6]})");
  // The key spot, a child of the location that the location names.
  stage.replace(stage.find("\"launchNumberLimit\""), 0, R"("keylocation": {"ref": "KeySpot"}, )");
  stage.replace(stage.find("{\"name\": \"EntryPoint\""), 0,
                R"({"name": "KeySpot", "position": [-4, 0.25, 2]}, )");
  content.Write("templates/locations/key_aside.json", stage);
  OnlyLocation(content, "key_aside");
  for (const char* launches : {"unlimited", "limited"}) {
    std::string dir = FreshDir(std::string("key-") + launches);
    int status = -1;
    nlohmann::json r = Autoplay(dir, std::string("--levels 1 --seed 3 --launches ") + launches,
                                status, content.path());
    ASSERT_EQ(status, 0) << launches;
    ASSERT_TRUE(r.is_object()) << launches;
    EXPECT_EQ(r["levelsCompleted"], 1) << launches;
    EXPECT_EQ(engine::KeyValueStore::Open(dir + "/prefs.sqlite3")->GetInt("Keys"), 1) << launches;
  }
}

// Sixty levels from a fresh install with ads on, as a player plays them: the bot takes keys
// until the chest room opens and comes back to the main screen now and then, where it wins skins
// in the store. Seed 1 draws limited launches, seed 2 unlimited.
TEST(AutoplayRunTest, SixtyLevelsReachTheChestRoomAndTheStore) {
  for (const char* seed : {"1", "2"}) {
    std::string dir = FreshDir(std::string("sixty-") + seed);
    int status = -1;
    nlohmann::json r = Autoplay(
        dir, std::string("--levels 60 --seconds 3600 --stage-budget 120 --ads fill --seed ") + seed,
        status);
    ASSERT_EQ(status, 0) << "seed " << seed;
    ASSERT_TRUE(r.is_object()) << "seed " << seed;
    EXPECT_EQ(r["levelsCompleted"], 60) << "seed " << seed;
    EXPECT_GE(r["chestRoomsEntered"].get<int>(), 1) << "seed " << seed;
    EXPECT_GE(r["chestsOpened"].get<int>(), r["chestRoomsEntered"].get<int>()) << "seed " << seed;
    EXPECT_GE(r["skinsBought"].get<int>(), 1) << "seed " << seed;
    EXPECT_EQ(r["errors"]["count"], 0) << r["errors"].dump();
  }
}

TEST(AutoplayRunTest, ForcedLaunchLimitHoldsForOneRunOnly) {
  std::string dir = FreshDir("launches");
  // An installation whose drawn gameplay type is unlimited launches.
  engine::KeyValueStore::Open(dir + "/prefs.sqlite3")->SetInt("LimitedLaunches", 1);
  int status = -1;
  nlohmann::json limited = Autoplay(dir, "--levels 1 --launches limited", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(limited["limitedLaunches"], true);
  EXPECT_EQ(limited["levelsCompleted"], 1);
  nlohmann::json next = Autoplay(dir, "--frames 5", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(next["limitedLaunches"], false) << "the forced mode is not stored";
  EXPECT_EQ(engine::KeyValueStore::Open(dir + "/prefs.sqlite3")->GetInt("LimitedLaunches"), 1);
}

// A fresh installation: the bot accepts the privacy policy, the gameplay type is drawn, two
// levels are played; later starts keep both and go straight to the game.
TEST(AutoplayRunTest, AFirstRunAcceptsThePrivacyPolicyAndDrawsTheGameplayTypeOnce) {
  std::string dir = FreshDir("first-run");
  int status = -1;
  nlohmann::json first = Autoplay(dir, "--levels 2", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(first["levelsCompleted"], 2);
  EXPECT_EQ(first["errors"]["count"], 0) << first["errors"].dump();
  int32_t drawn = 0;
  {
    auto store = engine::KeyValueStore::Open(dir + "/prefs.sqlite3");
    EXPECT_EQ(store->GetInt("PrivacyPolicy"), 1);
    drawn = store->GetInt("LimitedLaunches");
  }
  ASSERT_TRUE(drawn == 1 || drawn == 2) << drawn;
  EXPECT_EQ(first["limitedLaunches"], drawn == 2);
  for (int run = 0; run < 2; ++run) {
    nlohmann::json again = Autoplay(dir, "--levels 1 --seed " + std::to_string(run), status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(again["levelsCompleted"], 1);
    EXPECT_EQ(again["limitedLaunches"], drawn == 2);
  }
  EXPECT_EQ(engine::KeyValueStore::Open(dir + "/prefs.sqlite3")->GetInt("LimitedLaunches"), drawn);
}

// Stages the bot can never finish, in either launch mode, end the run with status 3 and their
// name in the report instead of running until killed.
TEST(AutoplayRunTest, AStageTheBotCannotFinishStopsTheRunAsStuck) {
  struct Case {
    const char* name;
    int launchLimit;
    const char* boxes;
    const char* flags;
  };
  const Case cases[] = {
      {"beyond_walls", 10, R"({"template": "boxes/cube", "position": [30, 0.25, 0]})", ""},
      // No video to pay for a skip either.
      {"no_launches", 0, R"({"template": "boxes/cube", "position": [0, 0.25, 2]})",
       "--launches limited --ads nofill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir content;
    CopyShippedContent(content);
    content.Write(std::string("templates/locations/") + c.name + ".json",
                  LocationJson(c.name, c.launchLimit, c.boxes));
    OnlyLocation(content, c.name);
    int status = -1;
    nlohmann::json report =
        Autoplay(FreshDir(std::string("stuck-") + c.name),
                 std::string("--levels 1 --stage-budget 20 ") + c.flags, status, content.path());
    EXPECT_EQ(status, 3);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["stuckStage"], c.name);
    EXPECT_EQ(report["levelsCompleted"], 0);
    EXPECT_LT(report["gameSeconds"].get<double>(), 60.0) << "stopped by the budget";
  }
}

// A box walled in on every side: after ten launches in a row that bring nothing down the bot
// skips the stage, as a stuck player would, and the run goes on.
TEST(AutoplayRunTest, AStageTheBotStallsOnIsSkippedAfterTenFruitlessLaunches) {
  auto wall = [](float x, float z, float sx, float sz) {
    return R"({"template": "props/wall", "position": [)" + std::to_string(x) + ", 0.5, " +
           std::to_string(z) + R"(], "scale": [)" + std::to_string(sx) + ", 1, " +
           std::to_string(sz) + "]}";
  };
  std::string json = LocationJson("walled_in", 5,
                                  R"({"template": "boxes/cube", "position": [-2, 0.25, 0]},
      {"template": "boxes/cube", "position": [3, 0.25, 4]})");
  // The walls join the boxes' siblings: round the field and round the second box.
  json.insert(json.rfind(R"({"name": "Boxes")"),
              R"({"name": "Walls", "children": [)" + wall(0, 8.25f, 12.5f, 0.5f) + "," +
                  wall(0, -8.25f, 12.5f, 0.5f) + "," + wall(6.25f, 0, 0.5f, 17) + "," +
                  wall(-6.25f, 0, 0.5f, 17) + "," + wall(3, 5.5f, 3, 0.5f) + "," +
                  wall(3, 2.5f, 3, 0.5f) + "," + wall(1.75f, 4, 0.5f, 3.5f) + "," +
                  wall(4.25f, 4, 0.5f, 3.5f) + "]},");
  TempDir content;
  CopyShippedContent(content);
  content.Write("templates/locations/walled_in.json", json);
  OnlyLocation(content, "walled_in");
  int status = -1;
  nlohmann::json report =
      Autoplay(FreshDir("skipped"), "--levels 2 --launches unlimited --ads fast --seed 4", status,
               content.path());
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["levelsCompleted"], 2);
  EXPECT_EQ(report["skipsPressed"], 2);
  ASSERT_EQ(report["stages"].size(), 2u);
  for (const auto& stage : report["stages"]) {
    EXPECT_EQ(stage["outcome"], "complete");
    EXPECT_EQ(stage["boxesFallen"], 1) << "the walled-in box stays";
    EXPECT_EQ(stage["launches"], 11) << "the free box, then ten that bring nothing down";
  }
}

TEST(AutoplayRunTest, TheSameSeedGivesTheSameRun) {
  int status = -1;
  nlohmann::json a = Autoplay(FreshDir("seed-a"), "--levels 2 --seed 42", status);
  ASSERT_EQ(status, 0);
  nlohmann::json b = Autoplay(FreshDir("seed-b"), "--levels 2 --seed 42", status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(a.is_object() && b.is_object());
  // Both counted alike: the peak is never below a figure measured before it.
  EXPECT_GE(a["residentMBPeak"].get<double>(), a["residentMBAtEnd"].get<double>());
  EXPECT_GE(a["residentMBPeak"].get<double>(), a["residentMBAfterWarmup"].get<double>());
  // Measurements of the machine, not of the run.
  for (const char* measured :
       {"wallSeconds", "residentMBAfterWarmup", "residentMBAtEnd", "residentMBPeak"}) {
    a.erase(measured);
    b.erase(measured);
  }
  // Planning is timed too, but in which frames it happens is the run's own.
  for (const char* measured : {"p99", "max"}) {
    a["planningMsPerFrame"].erase(measured);
    b["planningMsPerFrame"].erase(measured);
  }
  EXPECT_EQ(a, b);
}

TEST(AutoplayRunTest, AnUnwritableReportIsAFailure) {
  int status = -1;
  std::string dir = FreshDir("report");
  std::string cmd = WallBound() + QUILLMOOR_BINARY + " --headless --frames 5 --content " +
                    QUILLMOOR_SOURCE_DIR + "/content --data-dir " + dir +
                    " --report /nonexistent-dir/r.json 2>/dev/null";
  int raw = std::system(cmd.c_str());
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  EXPECT_EQ(status, 1);
}

TEST(AutoplayRunTest, ALocationThatDoesNotLoadIsNamedAndLeftOut) {
  // Every pool holds the broken location: beside two good ones, or alone.
  struct Case {
    const char* pool;
    int amount;
    int status;
    int levels;
    const char* says;
  } cases[] = {
      {R"(["broken", "rows", "ring"])", 3, 0, 1, ""},
      {R"(["broken"])", 1, 1, 0, "level 1 has no location to play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pool);
    std::string dir = FreshDir("broken-location");
    std::string content = dir + "/content";
    fs::copy(std::string(QUILLMOOR_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);
    std::ofstream(content + "/templates/locations/broken.json") << R"({"name": "broken",
        "components": [{"type": "GameLocation"}], "position": [1e400, 0, 0]})";
    std::ofstream(content + "/assets/LocationsConfig.json")
        << R"({"type": "LocationsConfig", "_locationPath": "locations", "locationsDistance": 40,
              "locationsAmountRandomMin": )"
        << c.amount << R"(, "locationsAmountRandomMax": )" << c.amount << R"(,
              "locationsPools": [{"fromLevel": 1, "_location": )"
        << c.pool << R"(}], "bonusLevelEvery": 5,
              "bonusLocations": {"fromLevel": 0, "_location": )"
        << c.pool << "}}";
    // The frame limit only bounds the run that used to wait for ever.
    std::string report = dir + "/report.json";
    std::string cmd = WallBound() + QUILLMOOR_BINARY + " --headless --autoplay --levels 1 " +
                      "--frames 20000 --seed 5 --content " + content + " --data-dir " + dir +
                      " --report " + report + " 2>" + dir + "/stderr.txt";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    std::ifstream err(dir + "/stderr.txt");
    std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("templates/locations/broken.json: malformed JSON"), std::string::npos)
        << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    std::ifstream in(report);
    nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelsCompleted"], c.levels);
  }
}
