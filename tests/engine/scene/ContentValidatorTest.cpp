/*
 * Writes small content trees to a temporary directory, runs the validator over them and looks for
 * the exact messages it reports. Faults arrive in two lists: errors, for content that does not
 * load, and problems, for content that loads with a value refused. The table test starts each case
 * from a sound tree and replaces single files, and the last test follows one refused value through
 * a template load to the object made from it and to the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ContentValidator.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/ContentTest.h"

namespace {

TEST_F(ContentTest, TheValidatorLoadsEveryFileAndReportsEachFaultOnce) {
  // Each file carries one fault of its own except fine.json, which is sound but pulls in cfg.json.
  // The build lists a scene that has no file.
  content.Write("build.json", R"({"scenes": ["Start", "Gone"]})");
  content.Write("scenes/Start.json", R"({"roots": [{"template": "broken"}]})");
  content.Write("templates/broken.json",
                R"({"name": "B", "components": [{"type": "TestProbe", "speed": true}]})");
  content.Write(
      "templates/fine.json",
      R"({"name": "F", "components": [{"type": "TestProbe", "config": {"asset": "cfg"}}]})");
  // 101 breaks the limit of 100 by one. The asset still loads, so this is expected among the
  // problems and not among the errors.
  content.Write("assets/cfg.json", R"({"type": "TestConfig", "limit": 101})");
  content.Write("assets/notes.txt", "stray");

  // Nothing here asks for notes.txt or names it, so its error shows that the run walks the
  // directories and does not just follow references.
  engine::ContentValidator::Report report = engine::ContentValidator::Run(content.path());
  EXPECT_FALSE(report.ok());
  const std::string errors = report.errors.ToString();
  EXPECT_TRUE(report.errors.Contains("build.json: scenes: no scene file scenes/Gone.json"))
      << errors;
  EXPECT_TRUE(
      report.errors.Contains("scenes/Start.json: GameObject: template 'broken' does not load"))
      << errors;
  EXPECT_TRUE(report.errors.Contains("assets/notes.txt: not a .json file")) << errors;
  const std::string own = "templates/broken.json: B: TestProbe.speed: expected a number";
  // The broken template is reached as a file and again through Start. Searching on from one past
  // the first hit proves that its own fault is listed a single time, while Start gets a separate
  // error for the nesting.
  size_t first = errors.find(own);
  EXPECT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find(own, first + 1), std::string::npos) << "reported once, though met twice";
  EXPECT_TRUE(report.problems.Contains("assets/cfg.json: limit: above 100"));
  // The validating flag is global state, so it must be down again once the run returns, or later
  // loads in this process would still see it.
  EXPECT_FALSE(engine::Resources::validating()) << "back to a game run's behaviour";
}

TEST_F(ContentTest, TheValidatorCatchesWhatTheGameRejects) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string says;  // empty: the content is sound
  } cases[] = {
      {"sound", {}, ""},
      {"no scene", {{"build.json", R"({"scenes": []})"}}, "build.json: scenes: lists no scene"},
      {"unreadable layer entry",
       {{"scenes/Start.json", R"({"roots": [{"name": "Physics", "components": [
           {"type": "LayerCollisionMatrix", "collisions": ["8: 0 8", "eight: 0"]}]}]})"}},
       "scenes/Start.json: Physics: LayerCollisionMatrix.collisions[1]: cannot read \"eight: 0\""},
      {"layer out of range",
       {{"scenes/Start.json", R"({"roots": [{"name": "Physics", "components": [
           {"type": "LayerCollisionMatrix", "collisions": ["8: 0 32"]}]}]})"}},
       "LayerCollisionMatrix.collisions[0]: \"32\" is not a layer in \"8: 0 32\""},
      {"zero mass",
       {{"templates/body.json",
         R"({"name": "Body", "components": [{"type": "Rigidbody", "mass": 0}]})"}},
       "templates/body.json: Body: Rigidbody.mass: must be positive and finite"},
      {"negative mass",
       {{"templates/body.json",
         R"({"name": "Body", "components": [{"type": "Rigidbody", "mass": -2}]})"}},
       "templates/body.json: Body: Rigidbody.mass: must be positive and finite"},
  };
  // Each case gets a directory of its own, so no file from one case reaches the next. The sound
  // files go in first and the case's files overwrite them by path; the case with no files proves
  // that the base tree gives no fault, so a later fault comes from the replaced file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("build.json", R"({"scenes": ["Start"]})");
    dir.Write("scenes/Start.json", R"({"roots": [{"name": "Physics", "components": [
        {"type": "LayerCollisionMatrix", "collisions": ["8: 0 8"]}]}]})");
    dir.Write("templates/body.json",
              R"({"name": "Body", "components": [{"type": "Rigidbody", "mass": 2.5}]})");
    for (const auto& [path, text] : c.files) dir.Write(path, text);
    engine::ContentValidator::Report report = engine::ContentValidator::Run(dir.path());
    // The two lists are joined because a bad mass is a problem while a missing scene is an error,
    // and either must turn ok() false. The index in a message counts from zero: collisions[1] is
    // the second entry.
    std::string all = report.errors.ToString() + report.problems.ToString();
    EXPECT_EQ(report.ok(), c.says.empty()) << all;
    if (!c.says.empty()) {
      EXPECT_NE(all.find(c.says), std::string::npos) << all;
    }
  }
}

TEST_F(ContentTest, ARefusedMassKeepsTheBodysMassAndNamesTheFile) {
  content.Write("templates/body.json",
                R"({"name": "Body", "components": [{"type": "Rigidbody", "mass": 0}]})");
  // Captures what is logged from here on, so that the message can be checked at the end.
  engine::LogCapture quiet;
  engine::ContentErrors errors, problems;
  // A refused mass does not stop the load: the template comes back non-null and the fault is noted
  // in the problems.
  auto t = engine::Resources::LoadTemplate("body", errors, problems);
  ASSERT_NE(t, nullptr) << errors.ToString();
  EXPECT_TRUE(problems.Contains("templates/body.json: Body: Rigidbody.mass"))
      << problems.ToString();
  engine::GameObject* go = t->Instantiate();
  // The file's 0 was not applied, so the body has the mass of 1 it started with.
  EXPECT_EQ(go->GetComponent<engine::Rigidbody>()->mass(), 1.0f);
  EXPECT_TRUE(quiet.Contains("templates/body.json: Body: Rigidbody.mass")) << "the game logs where";
}

}  // namespace
