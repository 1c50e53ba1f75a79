#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ContentValidator.h"
#include "tests/support/ContentTest.h"
#include "tests/support/StageFixtures.h"

namespace {

// Stages that could never end are content faults the validator names by file.
TEST_F(ContentTest, TheValidatorRejectsStagesThatCanNeverEnd) {
  CopyShippedContent(content);
  const std::string cube = R"({"template": "boxes/cube", "position": [0, 0.25, 2]})";
  struct Case {
    const char* name;
    int launchLimit;
    std::string boxes;
    const char* finding;
  };
  const Case cases[] = {
      {"no_box", 10, "", "no collectable box"},
      {"only_bombs", 10, R"({"template": "boxes/bomb", "position": [0, 0.25, 2]})",
       "no collectable box"},
      {"beyond_walls", 10, cube + R"(, {"template": "boxes/cube", "position": [7, 0.25, 0]})",
       "at [7, 0.25, 0] is outside the floor"},
      {"sunken", 10, R"({"template": "boxes/cube", "position": [1, -0.6, 0]})",
       "at [1, -0.6, 0] is below the floor"},
      {"no_launches", 0, cube, "launchNumberLimit: must be at least 1"},
  };
  for (const Case& c : cases)
    content.Write(std::string("templates/locations/") + c.name + ".json",
                  LocationJson(c.name, c.launchLimit, c.boxes));

  engine::ContentValidator::Report report = engine::ContentValidator::Run(content.path());
  const std::string problems = report.problems.ToString();
  EXPECT_FALSE(report.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = std::string("templates/locations/") + c.name + ".json";
    size_t at = problems.find(file);
    ASSERT_NE(at, std::string::npos) << problems;
    EXPECT_NE(problems.find(c.finding, at), std::string::npos) << problems;
  }
  EXPECT_EQ(problems.find("templates/locations/rows.json"), std::string::npos)
      << "shipped stages are sound";
}

}  // namespace
