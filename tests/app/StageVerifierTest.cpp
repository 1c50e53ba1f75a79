#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/StageFixtures.h"

namespace {

// A stage the bot clears with its first launch.
const char* const kEasyBox = R"({"template": "boxes/cube", "position": [0, 0.25, 2]})";
// A game-ending box on the hole's entry: it falls before any launch.
const char* const kBombOnEntry = R"({"template": "boxes/bomb", "position": [0, 0.25, -5]},
    {"template": "boxes/cube", "position": [0, 0.25, 4]})";
// One launch for a box in front of the hole and one in the far corner.
const char* const kTwoCorners = R"({"template": "boxes/cube", "position": [0, 0.25, 2]},
    {"template": "boxes/cube", "position": [-5.5, 0.25, 7.5]})";

// A game-ending box in the far corner, away from the box in front of the hole.
const char* const kBombAside = R"({"template": "boxes/cube", "position": [0, 0.25, 2]},
    {"template": "boxes/bomb", "position": [5, 0.25, 7]})";

struct Verified {
  int status = -1;
  std::string text;
  // The line of `location`, empty when it has none.
  std::string LineOf(const std::string& location) const {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.compare(0, location.size() + 1, location + " ") == 0) return line;
    return "";
  }
};

// Runs --verify on the shipped content with the given stages added and these pools (`regular`
// a list of names for one pool from level 1, or the pools' whole JSON array when it starts
// with "[{"), passing `extra` options.
Verified Verify(const std::vector<std::pair<std::string, std::string>>& stages,
                const std::string& regular, const std::string& bonus, int tries,
                const std::string& extra = "") {
  TempDir content;
  CopyShippedContent(content);
  for (const auto& [name, json] : stages)
    content.Write("templates/locations/" + name + ".json", json);
  std::string pools =
      regular.rfind("[{", 0) == 0 ? regular : R"([{"fromLevel": 1, "_location": )" + regular + "}]";
  content.Write("assets/LocationsConfig.json", R"({"type": "LocationsConfig",
    "_locationPath": "locations", "locationsDistance": 40,
    "locationsAmountRandomMin": 1, "locationsAmountRandomMax": 1,
    "locationsPools": )" + pools + R"(,
    "bonusLevelEvery": 5, "bonusLocations": {"fromLevel": 0, "_location": )" +
                                                   bonus + "}}");
  std::string out = content / "verify.txt";
  std::string cmd = std::string(QUILLMOOR_BINARY) + " --verify --tries " + std::to_string(tries) +
                    " --stage-budget 30 --content " + content.path() + " " + extra + " >" + out +
                    " 2>/dev/null";
  int raw = std::system(cmd.c_str());
  Verified v;
  v.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(out);
  v.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return v;
}

}  // namespace

// The bonus pool is content like any other: every regular stage clears, a broken bonus stage
// still fails the verification.
TEST(StageVerifierTest, ABrokenBonusStageFailsTheVerification) {
  Verified v = Verify({{"easy", LocationJson("easy", 5, kEasyBox)},
                       {"broken_bonus", LocationJson("broken_bonus", 5, kBombOnEntry)}},
                      R"(["easy"])", R"(["broken_bonus"])", 2);
  EXPECT_EQ(v.status, 1) << v.text;
  EXPECT_NE(v.LineOf("easy").find("2/2 cleared"), std::string::npos) << v.text;
  EXPECT_NE(v.LineOf("broken_bonus").find("0/2 cleared"), std::string::npos) << v.text;
  EXPECT_NE(v.text.find("total: 2 locations, 2/4 tries cleared, 1 location not always cleared"),
            std::string::npos)
      << v.text;
}

// Each failed try says what ended it: a stage whose last launch is spent after an ordinary box
// fell is out of launches; a game-ending box is named only when one fell.
TEST(StageVerifierTest, EachFailedTryNamesWhatEndedIt) {
  Verified v = Verify({{"two_corners", LocationJson("two_corners", 1, kTwoCorners)},
                       {"bomb_on_entry", LocationJson("bomb_on_entry", 5, kBombOnEntry)}},
                      R"(["two_corners", "bomb_on_entry"])", "[]", 2);
  EXPECT_EQ(v.status, 1) << v.text;
  EXPECT_NE(v.LineOf("two_corners")
                .find("try 1: out of launches (1 boxes fallen); try 2: out of launches (1 boxes "
                      "fallen)"),
            std::string::npos)
      << v.text;
  EXPECT_NE(v.LineOf("bomb_on_entry")
                .find("try 1: a game-ending box fell (1 boxes fallen); try 2: a game-ending box "
                      "fell (1 boxes fallen)"),
            std::string::npos)
      << v.text;
}

// A stage's tries are seeded from its name: a stage added before it leaves its results as they
// were (the shipped stage here ends with different launch counts on different seeds).
TEST(StageVerifierTest, AStageAddedBeforeAnotherLeavesItsTriesAsTheyWere) {
  Verified alone = Verify({}, R"(["p_staircase"])", "[]", 3);
  Verified after =
      Verify({{"easy", LocationJson("easy", 5, kEasyBox)}}, R"(["easy", "p_staircase"])", "[]", 3);
  ASSERT_EQ(alone.status, 0) << alone.text;
  ASSERT_EQ(after.status, 0) << after.text;
  ASSERT_FALSE(alone.LineOf("p_staircase").empty()) << alone.text;
  EXPECT_EQ(after.LineOf("p_staircase"), alone.LineOf("p_staircase"));
}

// The difficulty table of a small content set: a stage cleared in exactly its limit has no
// margin and fails once the limit is lowered, a roomy one never does, game-ending boxes are
// counted per stage, and each pool runs to the level before the next.
TEST(StageVerifierTest, TheDifficultyTableMeasuresEachPool) {
  TempDir out;
  std::string json = out / "difficulty.json";
  Verified v = Verify({{"easy", LocationJson("easy", 5, kEasyBox)},
                       {"bomb_aside", LocationJson("bomb_aside", 5, kBombAside)},
                       {"two_corners", LocationJson("two_corners", 2, kTwoCorners)}},
                      R"([{"fromLevel": 1, "_location": ["easy", "bomb_aside"]},
                          {"fromLevel": 4, "_location": ["two_corners"]}])",
                      R"(["easy"])", 2, "--difficulty-json " + json);
  ASSERT_EQ(v.status, 0) << v.text;
  EXPECT_NE(v.LineOf("two_corners").find("2/2 cleared  launches 2/2/2"), std::string::npos)
      << v.text;
  EXPECT_NE(v.text.find("fails at limit/-1/-2"), std::string::npos) << v.text;
  std::ifstream in(json);
  nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(d.is_object()) << "no JSON table";
  ASSERT_EQ(d["pools"].size(), 3u) << d.dump(1);
  const auto& first = d["pools"][0];
  EXPECT_EQ(first["toLevel"], 3);
  EXPECT_EQ(first["stages"], 2);
  EXPECT_DOUBLE_EQ(first["endingBoxesPerStage"].get<double>(), 0.5);
  EXPECT_EQ(first["marginMin"], 4);
  EXPECT_EQ(first["failShare"], nlohmann::json({0.0, 0.0, 0.0}));
  const auto& last = d["pools"][1];
  EXPECT_TRUE(last["toLevel"].is_null());
  EXPECT_EQ(last["launchesMax"], 2);
  EXPECT_EQ(last["marginMin"], 0);
  EXPECT_EQ(last["failShare"], nlohmann::json({0.0, 1.0, 1.0}));
  EXPECT_EQ(d["pools"][2]["name"], "bonus");
}

// Shards split the locations, bonus ones included, so that together they play each one once.
TEST(StageVerifierTest, ShardsTogetherPlayEveryLocationOnce) {
  const std::vector<std::pair<std::string, std::string>> stages = {
      {"a", LocationJson("a", 5, kEasyBox)},
      {"b", LocationJson("b", 5, kEasyBox)},
      {"c", LocationJson("c", 5, kEasyBox)}};
  Verified first = Verify(stages, R"(["a", "b"])", R"(["c"])", 1, "--shard 1/2");
  Verified second = Verify(stages, R"(["a", "b"])", R"(["c"])", 1, "--shard 2/2");
  EXPECT_EQ(first.status, 0) << first.text;
  EXPECT_EQ(second.status, 0) << second.text;
  EXPECT_FALSE(first.LineOf("a").empty()) << first.text;
  EXPECT_FALSE(first.LineOf("c").empty()) << first.text;
  EXPECT_TRUE(first.LineOf("b").empty()) << first.text;
  EXPECT_FALSE(second.LineOf("b").empty()) << second.text;
  EXPECT_NE(second.text.find("total: 1 locations"), std::string::npos) << second.text;
}
