#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "game/skins/GameResources.h"
#include "tests/support/ContentTest.h"

namespace {

class GameResourcesTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    engine::Log::SetStderrEnabled(false);  // the skins here have no pictures
  }
  void TearDown() override {
    engine::Log::SetStderrEnabled(true);
    ContentTest::TearDown();
  }

  void Skin(const std::string& id, bool locked, int videos = 0) {
    content.Write("assets/skins/" + id + ".json",
                  R"({"type": "HoleSettings", "_id": ")" + id +
                      R"(", "_price": 100, "_isLocked": )" + (locked ? "true" : "false") +
                      R"(, "_videoAdsCount": )" + std::to_string(videos) + "}");
  }
  // A catalogue of (key, skin file) entries in this order.
  std::shared_ptr<Quillmoor::GameResources> Catalogue(
      const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string dict;
    for (const auto& [key, file] : entries)
      dict += (dict.empty() ? "\"" : ", \"") + key + R"(": {"asset": "skins/)" + file + "\"}";
    content.Write("assets/resources" + std::to_string(serial_) + ".json",
                  R"({"type": "GameResources", "_holeSettings": {)" + dict + "}}");
    problems.Clear();
    engine::ContentErrors errors;
    auto r = std::dynamic_pointer_cast<Quillmoor::GameResources>(
        engine::Resources::LoadAsset("resources" + std::to_string(serial_++), errors, problems));
    EXPECT_TRUE(r) << errors.ToString();
    return r;
  }

  engine::ContentErrors problems;
  int serial_ = 0;
};

TEST_F(GameResourcesTest, TheDefaultSkinIsTheFirstFreeOneInAuthoredOrder) {
  Skin("gold", true);
  Skin("moss", false);
  Skin("sky", false);
  Skin("film", false, 3);
  auto r = Catalogue({{"gold", "gold"}, {"sky", "sky"}, {"moss", "moss"}, {"film", "film"}});
  ASSERT_TRUE(r);
  std::vector<std::string> order;
  for (const auto& [key, skin] : r->HoleSettings()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"gold", "sky", "moss", "film"}));
  ASSERT_TRUE(r->DefaultSkin());
  EXPECT_EQ(r->DefaultSkin()->Id(), "sky") << "both sky and moss qualify; sky comes first";
  EXPECT_EQ(r->FindSkin("moss")->Price(), 100);
  EXPECT_EQ(r->FindSkin("Moss"), nullptr) << "ordinal comparison";
  EXPECT_EQ(r->FindSkin(""), nullptr);
  EXPECT_TRUE(r->FindSkin("film")->VideoAdsCount() > 0);
}

TEST_F(GameResourcesTest, TheValidatorFlagsCataloguesThatWouldBreakAtRunTime) {
  Skin("gold", true);
  Skin("moss", false);
  Skin("mossLocked", false);
  Skin("Stars", false);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    std::string problem;
  };
  const Case cases[] = {
      {"a key that is not the skin's id",
       {{"moss", "moss"}, {"green", "gold"}},
       "_holeSettings[\"green\"]: the key differs from the skin's id 'gold'"},
      {"no free skin", {{"gold", "gold"}}, "no skin is free from the start"},
      {"ids whose entries overlap",
       {{"moss", "moss"}, {"mossLocked", "mossLocked"}},
       "the skin ids 'moss' and 'mossLocked' would share stored entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Resources::Clear();
    ASSERT_TRUE(Catalogue(c.entries));
    EXPECT_TRUE(problems.Contains(c.problem)) << problems.ToString();
  }

  // Each skin is checked in its own file.
  engine::ContentErrors errors, skinProblems;
  ASSERT_TRUE(engine::Resources::LoadAsset("skins/Stars", errors, skinProblems));
  EXPECT_TRUE(skinProblems.Contains(
      "assets/skins/Stars.json: _id: 'Stars' is a key of the player's stored values"));
}

}  // namespace
