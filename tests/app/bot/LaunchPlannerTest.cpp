#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/bot/FieldSnapshot.h"
#include "app/bot/HoleSimulator.h"
#include "app/bot/LaunchPlanner.h"
#include "tests/support/StageFixtures.h"
#include "tests/support/WallBound.h"

namespace {

using engine::Vector2;

// A 12 x 16 field whose boxes sit behind a wall across it, open only at the far left: a
// straight launch from the entry hits the wall; only a bank off the side wall gets through.
FieldSnapshot BehindAWall() {
  FieldSnapshot f;
  f.min = {-6.5f, -8.5f};
  f.max = {6.5f, 8.5f};
  f.rects = {{{0, 8.25f}, {1, 0}, {6.25f, 0.25f}},
             {{0, -8.25f}, {1, 0}, {6.25f, 0.25f}},
             {{6.25f, 0}, {1, 0}, {0.25f, 8.5f}},
             {{-6.25f, 0}, {1, 0}, {0.25f, 8.5f}},
             {{1.0f, 1.0f}, {1, 0}, {5.0f, 0.25f}}};
  f.collectables = {{4.0f, 5.0f}};
  return f;
}

bool SegmentCrossesWall(Vector2 a, Vector2 b) {
  // The inner wall spans x in [-4, 6] at z = 1.
  if ((a.y - 1.0f) * (b.y - 1.0f) > 0) return false;
  float t = (1.0f - a.y) / (b.y - a.y);
  float x = a.x + (b.x - a.x) * t;
  return x > -4.0f && x < 6.0f;
}

}  // namespace

TEST(LaunchPlannerTest, BanksOffAWallWhenNoStraightPathReachesTheBoxes) {
  FieldSnapshot field = BehindAWall();
  Vector2 hole{0.0f, -5.0f};
  ASSERT_TRUE(SegmentCrossesWall(hole, field.collectables[0])) << "the fixture blocks the line";
  LaunchPlanner planner;
  LaunchPlanner::Choice choice = planner.Choose(field, hole);
  ASSERT_TRUE(choice.safe);
  // Over a few launches the planned path reaches the box, through the gap at the left.
  HoleSimulator sim = field.Simulator(HoleSimulator::Tuning{});
  bool reached = false;
  bool passedTheGap = false;
  for (int shot = 0; shot < 4 && !reached; ++shot) {
    choice = planner.Choose(field, hole);
    for (Vector2 p : sim.Path(hole, choice.launch)) {
      if (p.y > 1.0f && p.x < -4.0f) passedTheGap = true;
      if (Vector2::Distance(p, field.collectables[0]) < 0.65f) reached = true;
      hole = p;
    }
  }
  EXPECT_TRUE(passedTheGap);
  EXPECT_TRUE(reached);
}

TEST(LaunchPlannerTest, NeverPlansAPathOverAGameEndingBox) {
  FieldSnapshot field = BehindAWall();
  field.rects.pop_back();
  // A game-ending box right on the straight line to the box.
  field.collectables = {{0.0f, 4.0f}};
  field.hazards = {{0.0f, 0.0f}};
  LaunchPlanner::Choice choice = LaunchPlanner().Choose(field, {0.0f, -5.0f});
  ASSERT_TRUE(choice.safe);
  HoleSimulator sim = field.Simulator(HoleSimulator::Tuning{});
  for (Vector2 p : sim.Path({0.0f, -5.0f}, choice.launch))
    EXPECT_GE(Vector2::Distance(p, field.hazards[0]), LaunchPlanner::Tuning{}.hazardRadius);
}

// Where the hole rests it pulls for longest, so it never stops within the margin of a
// game-ending box, even to reach a box next to one.
TEST(LaunchPlannerTest, NeverLeavesTheHoleRestingNearAGameEndingBox) {
  FieldSnapshot field = BehindAWall();
  field.rects.pop_back();
  field.collectables = {{0.0f, 2.0f}};
  field.hazards = {{0.0f, 3.5f}};
  Vector2 hole{0.0f, -5.0f};
  HoleSimulator sim = field.Simulator(HoleSimulator::Tuning{});
  for (int shot = 0; shot < 3; ++shot) {
    LaunchPlanner::Choice choice = LaunchPlanner().Choose(field, hole);
    ASSERT_TRUE(choice.safe) << "shot " << shot;
    std::vector<Vector2> path = sim.Path(hole, choice.launch);
    ASSERT_FALSE(path.empty());
    hole = path.back();
    EXPECT_GE(Vector2::Distance(hole, field.hazards[0]), LaunchPlanner::Tuning{}.hazardRadius)
        << "shot " << shot << " rests at " << hole.x << ", " << hole.y;
  }
}

// The last box wedged in a corner between two game-ending boxes, nearer to each than any
// margin allows: creeping about spends every launch for nothing, so the planner shoots for it.
TEST(LaunchPlannerTest, GoesForABoxNoMarginReachesRatherThanSpendEveryLaunch) {
  FieldSnapshot field = BehindAWall();
  field.rects.pop_back();
  field.collectables = {{-4.43f, 7.73f}};
  field.hazards = {{-5.50f, 7.68f}, {-5.24f, 6.98f}, {4.5f, 6.49f}};
  LaunchPlanner::Choice choice = LaunchPlanner().Choose(field, {-0.54f, 3.27f});
  EXPECT_GT(choice.expected, 0.0f);
}

// A key counts for more than a box, and a star for more than one too, so the planner goes for
// either on a path of its own; but never on one that comes near a game-ending box.
TEST(LaunchPlannerTest, GoesForKeysAndStarsOnlyOnSafePaths) {
  struct Case {
    const char* what;
    bool key;
    std::vector<Vector2> hazards;
    bool taken;
  };
  const Vector2 bonus{-4.0f, -1.0f};
  const std::vector<Case> cases = {
      {"a key in the open", true, {}, true},
      {"a star in the open", false, {}, true},
      // Every path over the key passes this close to the bomb beside it.
      {"a key beside a game-ending box", true, {{-4.0f, -0.3f}}, false},
  };
  for (const Case& c : cases) {
    FieldSnapshot field = BehindAWall();
    field.rects.pop_back();
    field.collectables = {{4.0f, -1.0f}};
    field.hazards = c.hazards;
    field.bonuses = {{bonus, c.key}};
    Vector2 hole{0.0f, -5.0f};
    LaunchPlanner::Choice choice = LaunchPlanner().Choose(field, hole);
    ASSERT_TRUE(choice.safe) << c.what;
    HoleSimulator sim = field.Simulator(HoleSimulator::Tuning{});
    float nearest = 1e9f;
    for (Vector2 p : sim.Path(hole, choice.launch)) {
      nearest = std::min(nearest, Vector2::Distance(p, bonus));
      for (Vector2 h : c.hazards)
        EXPECT_GE(Vector2::Distance(p, h), LaunchPlanner::Tuning{}.hazardRadius) << c.what;
    }
    EXPECT_EQ(choice.bonus > 0.0f, c.taken) << c.what;
    EXPECT_EQ(nearest < LaunchPlanner::Tuning{}.captureRadius, c.taken)
        << c.what << ": passes " << nearest << " from it";
  }
}

TEST(HoleSimulatorTest, AHoleBouncesOffAWallAndBrakesToRest) {
  HoleSimulator sim;
  sim.AddWall(HoleSimulator::Rect{{3.0f, 0.0f}, {1, 0}, {0.25f, 5.0f}});
  auto path = sim.Path({0.0f, 0.0f}, {3.0f, 0.0f});
  ASSERT_FALSE(path.empty());
  float furthest = 0.0f;
  for (Vector2 p : path) furthest = std::max(furthest, p.x);
  EXPECT_LE(furthest, 3.0f - 0.25f - 0.5f + 1e-3f) << "never into the wall";
  EXPECT_LT(path.back().x, furthest - 0.5f) << "came back off it";
  EXPECT_LT(path.size(), 900u) << "came to rest";
}

namespace {

std::string WalledStage(const std::string& name, int limit, const std::string& boxes) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "GameLocation",
    "entryPoint": {"ref": "EntryPoint"}, "floor": {"ref": "Floor"}, "launchNumberLimit": )" +
         std::to_string(limit) + R"(}],
  "children": [
    {"name": "EntryPoint", "position": [0, 0, -5]},
    {"name": "Floor", "scale": [12, 1, 16], "components": [{"type": "MeshFilter", "mesh": "Quad"},
      {"type": "MeshRenderer", "material": {"asset": "materials/hole_floor"}}]},
    {"name": "Walls", "children": [
      {"template": "props/wall", "position": [0, 0.5, 8.25], "scale": [12.5, 1, 0.5]},
      {"template": "props/wall", "position": [0, 0.5, -8.25], "scale": [12.5, 1, 0.5]},
      {"template": "props/wall", "position": [6.25, 0.5, 0], "scale": [0.5, 1, 17]},
      {"template": "props/wall", "position": [-6.25, 0.5, 0], "scale": [0.5, 1, 17]},
      {"template": "props/wall", "position": [1, 0.5, 1], "scale": [10, 1, 0.5]}]},
    {"name": "Boxes", "children": [)" +
         boxes + "]}]}";
}

}  // namespace

// The verifier plays the stage with the real game: boxes behind a wall are cleared by banking,
// and a box no launch can reach fails every try with a reason, exit status 1.
TEST(StageVerifierTest, ClearsABankShotStageAndNamesAStageThatCannotBeWon) {
  struct Case {
    const char* boxes;
    int status;
    const char* says;
  } cases[] = {
      {R"({"template": "boxes/cube", "position": [4, 0.25, 5]},
          {"template": "boxes/cube", "position": [4.6, 0.25, 5]})",
       0, "behind_wall              2/2 cleared"},
      {R"({"template": "boxes/cube", "position": [30, 0.25, 5]})", 1, "try 2: stuck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxes);
    TempDir content;
    CopyShippedContent(content);
    content.Write("templates/locations/behind_wall.json", WalledStage("behind_wall", 8, c.boxes));
    OnlyLocation(content, "behind_wall");
    std::string out = content.path() + "/verify.txt";
    std::string cmd = WallBound() + QUILLMOOR_BINARY + " --verify --tries 2 --stage-budget 60 " +
                      "--content " + content.path() + " >" + out + " 2>/dev/null";
    int raw = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_NE(text.find("total: 1 locations"), std::string::npos) << text;
  }
}
