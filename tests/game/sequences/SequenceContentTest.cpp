#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/ContentTest.h"
#include "support/TestWorld.h"

namespace {

class SequenceContentTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    ResetEverything();
  }
  void TearDown() override {
    ContentTest::TearDown();
    ResetEverything();
  }
  // An announcement whose steps are `steps` (JSON list members) and a child "Crown".
  void Write(const std::string& steps) {
    content.Write("templates/announce.json", R"({"name": "Announce", "components": [
      {"type": "ShowCrownBonusLevel", "_steps": [)" +
                                                 steps + R"(]}],
      "children": [{"name": "Crown", "active": false}]})");
  }
};

TEST_F(SequenceContentTest, StepsOfEveryKindLoadFromContentWithTheirReferences) {
  Write(R"({"type": "WaitForSecond", "_time": 1},
           {"type": "SetActiveObject", "_objects": [{"ref": "Crown"}], "_setActive": true},
           {"type": "WaitOneFrame"})");
  auto announce = engine::Resources::LoadTemplate("announce");
  ASSERT_TRUE(announce);
  engine::GameObject* go = announce->Instantiate();
  engine::GameObject* crown = go->transform()->Find("Crown")->gameObject();
  engine::Application::Get().RunFrames(30);
  EXPECT_FALSE(crown->activeSelf()) << "still waiting its second";
  engine::Application::Get().RunFrames(40);
  EXPECT_TRUE(crown->activeSelf());
}

TEST_F(SequenceContentTest, AStepOfAnUnknownOrWrongKindIsALoadErrorNamingTheField) {
  struct Case {
    const char* step;
    const char* error;
  };
  for (const Case& c : {Case{R"({"type": "WaitForSeconds"})", "_steps[0]: unknown type"},
                        Case{R"({"type": "EnableGameObjects"})", "is not a Quillmoor::ISequence"},
                        Case{R"({"_time": 1})", "needs a \"type\""}}) {
    SCOPED_TRACE(c.step);
    Write(c.step);
    engine::Resources::Clear();
    engine::ContentErrors errors, problems;
    EXPECT_EQ(engine::Resources::LoadTemplate("announce", errors, problems), nullptr);
    EXPECT_NE(errors.ToString().find(c.error), std::string::npos) << errors.ToString();
  }
}

}  // namespace
