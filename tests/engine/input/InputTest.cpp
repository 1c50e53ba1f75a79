#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "support/ResetEverything.h"

namespace {

using engine::Input;
using engine::Vector2;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() { ResetEverything(); }
  // "D" pressed, "H" held, "U" released this frame; "-" for none.
  static std::string Flags() {
    std::string s;
    if (Input::GetPointerDown()) s += "D";
    if (Input::GetPointer()) s += "H";
    if (Input::GetPointerUp()) s += "U";
    return s.empty() ? "-" : s;
  }
};

TEST_F(InputTest, FlagsPerFrame) {
  struct Case {
    const char* name;
    std::vector<std::function<void()>> frames;  // what is fed before each frame
    std::vector<std::string> expected;
  };
  auto press = [] { Input::FeedPointer(true, 10, 10); };
  auto move = [] { Input::FeedPointer(true, 20, 10); };
  auto release = [] { Input::FeedPointer(false, 20, 10); };
  auto nothing = [] {};
  auto tap = [] {
    Input::FeedPointer(true, 10, 10);
    Input::FeedPointer(false, 10, 10);
  };
  const Case cases[] = {
      {"press, hold, release",
       {press, nothing, move, release, nothing},
       {"DH", "H", "H", "U", "-"}},
      {"tap within one frame", {tap, nothing}, {"DU", "-"}},
      {"hover only", {[] { Input::FeedPointer(false, 5, 5); }}, {"-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    std::vector<std::string> seen;
    for (const auto& feed : c.frames) {
      feed();
      Input::BeginFrame();
      seen.push_back(Flags());
    }
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(InputTest, OnlyTheFirstFingerDrivesThePointer) {
  Input::FeedTouch(1, true, 100, 100);
  Input::FeedTouch(2, true, 500, 500);   // a second finger lands
  Input::FeedTouch(2, false, 500, 500);  // and lifts
  Input::FeedTouch(1, true, 120, 100);
  Input::BeginFrame();
  EXPECT_EQ(Flags(), "DH");
  EXPECT_EQ(Input::pointerPosition(), Vector2(120, 100));
  Input::FeedTouch(1, false, 130, 100);
  Input::BeginFrame();
  EXPECT_EQ(Flags(), "U");
  EXPECT_EQ(Input::pointerPosition(), Vector2(130, 100));
}

TEST_F(InputTest, NonFiniteSamplesAreIgnored) {
  Input::FeedPointer(true, 10, 10);
  Input::FeedPointer(true, std::nanf(""), 10);
  Input::FeedPointer(true, 10, INFINITY);
  Input::BeginFrame();
  EXPECT_EQ(Input::pointerPosition(), Vector2(10, 10));
  EXPECT_EQ(Input::frameEvents().size(), 1u);
}

// Presses in its Update on the first frame; remembers what each frame saw.
class Presser : public engine::Component {
 public:
  std::vector<std::string>* seen = nullptr;
  void Update() override {
    seen->push_back(Input::GetPointerDown() ? "down" : "-");
    if (engine::Time::frameCount == 1) Input::InjectPress({1, 1});
  }
};

TEST_F(InputTest, InputInjectedDuringAFrameArrivesInTheNext) {
  std::vector<std::string> seen;
  engine::GameObject::Create("Bot")->AddComponent<Presser>()->seen = &seen;
  engine::Application::Get().RunFrames(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "down", "-"}));
}

}  // namespace
