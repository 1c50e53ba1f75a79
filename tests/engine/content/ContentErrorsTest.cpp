/*
 * Runs a table of faulty content files through Resources and checks that each load gives null,
 * that the messages name the file, object and field at fault, and that no object is left in the
 * world. Each case writes its files, loads one template or asset and looks for fragments of the
 * expected messages. Two further tests cover a template that names itself in a field, and the
 * plain load that logs its errors instead of returning them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/ContentTest.h"

namespace {

// One row of the table: the files to write, the one to load, and what its errors must mention.
struct ErrorCase {
  const char* name;
  // Pairs of path and text, the path counted from the content folder. A case needs several files
  // when the fault lies in something the loaded file refers to.
  std::vector<std::pair<std::string, std::string>> files;
  std::string load;  // "templates/t" or "assets/a"
  // Fragments, not whole messages: each must occur somewhere among the errors, and other errors
  // may stand beside them.
  std::vector<std::string> expected;
};

// A template file "t" whose root "A" carries one TestProbe with the given fields.
std::pair<std::string, std::string> Probe(const std::string& fields,
                                          const std::string& extraRootKeys = "") {
  // The comma before the fields is added here, and left out when there are none, while
  // extraRootKeys has to bring its own because it follows the closed component list. Passing
  // "sped": 2 gives a component of {"type": "TestProbe", "sped": 2}.
  return {"templates/t.json", R"({"name": "A", "components": [{"type": "TestProbe")" +
                                  (fields.empty() ? "" : ", " + fields) + "}]" + extraRootKeys +
                                  "}"};
}

// The fragments show how a place is written: the file, the object's path from the root, then type
// and field with an index or key, as in TestProbe.others[1] or children["x"]. An empty ref means
// the object that holds the component, which is why a binding with one is answered by 'A'. Where a
// referenced file fails, two fragments are expected: one from the place that refers to it and one
// from the file itself.
const std::vector<ErrorCase> kCases = {
    {"malformed JSON",
     {{"templates/t.json", "{\"name\": \"A\",\n  \"children\": [}"}},
     "templates/t",
     {"templates/t.json: malformed JSON at line 2"}},
    {"key given twice",
     {{"templates/t.json", R"({"name": "A", "name": "B"})"}},
     "templates/t",
     {"templates/t.json: the key 'name' appears twice"}},
    {"unknown object key",
     {{"templates/t.json", R"({"name": "A", "colour": 1})"}},
     "templates/t",
     {"templates/t.json: A: unknown key 'colour' of an object"}},
    {"unknown component type",
     {{"templates/t.json", R"({"name": "A", "components": [{"type": "NoSuchType"}]})"}},
     "templates/t",
     {"templates/t.json: A: unknown type 'NoSuchType'"}},
    {"asset type used as a component",
     {{"templates/t.json", R"({"name": "A", "components": [{"type": "TestConfig"}]})"}},
     "templates/t",
     {"'TestConfig' is not a component type"}},
    {"unknown field",
     {Probe(R"("sped": 2)")},
     "templates/t",
     {"templates/t.json: A: TestProbe.sped: unknown field 'sped' of TestProbe"}},
    {"wrong value type",
     {Probe(R"("speed": "fast")")},
     "templates/t",
     {"A: TestProbe.speed: expected a number, got a string"}},
    {"wrong element in a list",
     {Probe(R"("others": [{"ref": ""}, 3])")},
     "templates/t",
     {"TestProbe.others[1]: expected {\"ref\""}},
    {"enum by an unknown name",
     {Probe(R"("mode": "Angry")")},
     "templates/t",
     {"TestProbe.mode: expected one of TestMode (Calm, Wild)"}},
    {"dangling reference",
     {Probe(R"("target": {"ref": "Nope"})")},
     "templates/t",
     {"A: TestProbe.target: reference 'Nope': no object 'Nope' under 'A'"}},
    {"reference to an object without the component",
     {Probe(R"("partner": {"ref": "Child"})", R"(, "children": [{"name": "Child"}])")},
     "templates/t",
     {"TestProbe.partner: reference 'Child': 'Child' has no TestProbe"}},
    {"ambiguous reference",
     {Probe(R"("target": {"ref": "Twin"})",
            R"(, "children": [{"name": "Twin"}, {"name": "Twin"}])")},
     "templates/t",
     {"reference 'Twin': 2 objects are named 'Twin' under 'A'"}},
    {"binding to a missing method",
     {Probe(R"("onClick": [{"target": {"ref": ""}, "method": "Jump"}])")},
     "templates/t",
     {"TestProbe.onClick[0]: reference '': 'A' has no component with a method 'Jump'"}},
    {"binding with the wrong argument",
     {Probe(R"("onClick": [{"target": {"ref": ""}, "method": "Hit", "arg": "five"}])")},
     "templates/t",
     {"method 'Hit' of TestProbe takes an int"}},
    {"missing asset",
     {Probe(R"("config": {"asset": "nothing/here"})")},
     "templates/t",
     {"A: TestProbe.config: asset 'nothing/here' does not load",
      "assets/nothing/here.json: file not found"}},
    {"asset of another type",
     {Probe(R"("config": {"asset": "mat"})"), {"assets/mat.json", R"({"type": "Material"})"}},
     "templates/t",
     {"TestProbe.config: asset 'mat' is a Material, not a TestConfig"}},
    {"missing template",
     {{"templates/t.json", R"({"name": "A", "children": [{"template": "nowhere"}]})"}},
     "templates/t",
     {"templates/t.json: A/GameObject: template 'nowhere' does not load",
      "templates/nowhere.json: file not found"}},
    {"nested template with an error",
     {{"templates/t.json", R"({"name": "A", "children": [{"template": "inner"}]})"},
      {"templates/inner.json",
       R"({"name": "Inner", "components": [{"type": "TestProbe", "bogus": 1}]})"}},
     "templates/t",
     {"template 'inner' does not load", "templates/inner.json: Inner: TestProbe.bogus"}},
    {"template that includes itself",
     {{"templates/t.json", R"({"name": "A", "children": [{"template": "t"}]})"}},
     "templates/t",
     {"templates/t.json: refers to itself"}},
    {"path out of the content folder",
     {Probe(R"("spawn": {"template": "../../etc/passwd"})")},
     "templates/t",
     {"segment starting with a dot"}},
    {"asset with an unknown type",
     {{"assets/a.json", R"({"type": "NoSuchAsset"})"}},
     "assets/a",
     {"assets/a.json: type: unknown type 'NoSuchAsset'"}},
    {"asset with a reference",
     {{"assets/a.json", R"({"type": "TestConfig", "children": {"x": {"ref": "A"}}})"}},
     "assets/a",
     {"children[\"x\"]: expected {\"asset\": \"path\"}"}},
    {"record that is not of the interface",
     {{"assets/a.json", R"({"type": "TestConfig", "steps": [{"type": "TestPoint"}]})"}},
     "assets/a",
     {"assets/a.json: steps[0]: 'TestPoint' is not a TestStep"}},
    {"record without a type",
     {{"assets/a.json", R"({"type": "TestConfig", "steps": [{"text": "hi"}]})"}},
     "assets/a",
     {"steps[0]: needs a \"type\""}},
    {"integer out of range",
     {{"assets/a.json", R"({"type": "TestConfig", "points": [{"x": 3000000000}]})"}},
     "assets/a",
     {"points[0].x: the integer 3000000000 is out of range"}},
};

// Takes the content folder from ContentTest and the table row from gtest, so each row runs as a
// test of its own with a new fixture.
class ContentErrorsTest : public ContentTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrorsTest, NamesFileObjectAndFieldAndLoadsNothing) {
  const ErrorCase& c = GetParam();
  for (const auto& [path, text] : c.files) content.Write(path, text);

  engine::ContentErrors errors, problems;
  bool loaded = false;
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // string begins with the prefix. The substr calls then drop the 10 characters of "templates/" or
  // the 7 of "assets/", turning "templates/t" into "t".
  if (c.load.rfind("templates/", 0) == 0) {
    loaded = engine::Resources::LoadTemplate(c.load.substr(10), errors, problems) != nullptr;
  } else {
    loaded = engine::Resources::LoadAsset(c.load.substr(7), errors, problems) != nullptr;
  }
  // Checked apart from the messages: a loader that reported the fault but still returned a partly
  // filled object would fail here.
  EXPECT_FALSE(loaded);
  for (const std::string& fragment : c.expected)
    EXPECT_TRUE(errors.Contains(fragment)) << "missing: " << fragment << "\nin:\n"
                                           << errors.ToString();
  // Several cases fail only after valid parts have been read, such as a good root with a bad
  // child. Whatever was built by then must be gone again.
  EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentErrorsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           // gtest accepts only letters, digits and underscores in a test name, so
                           // "malformed JSON" runs as malformed_JSON. Names in the table must
                           // still differ after this, because gtest refuses duplicates.
                           std::string n = info.param.name;
                           // The cast matters: isalnum is undefined for a negative value, which a
                           // plain char may hold.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The counterpart of the case above where a template lists itself as a child. That could never
// finish building, whereas a field only holds the template for later use, so the load can
// complete.
TEST_F(ContentTest, ATemplateMayNameItselfInAFieldThoughItCannotNestItself) {
  content.Write(
      "templates/spawner.json",
      R"({"name": "S", "components": [{"type": "TestProbe", "spawn": {"template": "spawner"}}]})");
  auto t = engine::Resources::LoadTemplate("spawner");
  ASSERT_TRUE(t);
  engine::GameObject* go = t->Instantiate();
  // The field holds the same template object that the load returned, not a second one read from
  // the same file.
  EXPECT_EQ(go->GetComponent<TestProbe>()->spawn, t);
}

TEST_F(ContentTest, PlainLoadLogsTheErrorsOnceAndGivesNull) {
  content.Write("templates/t.json", R"({"name": "A", "components": [{"type": "Nope"}]})");
  // Set up before the first load so that it sees the messages of both.
  engine::LogCapture log;
  EXPECT_EQ(engine::Resources::LoadTemplate("t"), nullptr);
  EXPECT_EQ(engine::Resources::LoadTemplate("t"), nullptr);
  // Two failing loads, one log entry: the second call still gives null but does not repeat the
  // error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("templates/t.json: A: unknown type 'Nope'"));
}

}  // namespace
