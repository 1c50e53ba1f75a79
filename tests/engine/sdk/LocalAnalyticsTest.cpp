#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/LocalServiceA.h"
#include "engine/sdk/LocalServiceM.h"
#include "support/TempDir.h"

using namespace engine::sdk;
using Json = nlohmann::ordered_json;

namespace {

std::vector<Json> ReadLines(const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
  return out;
}

TEST(LocalAnalyticsTest, ServiceMWritesEventsAndWholeProfilesAsJsonLines) {
  TempDir dir;
  const std::string path = dir / "analytics/service-m.jsonl";
  {
    LocalServiceM m(path);
    m.ReportEvent("Start App");
    m.ReportEvent("Show Ads",
                  {{"type", std::string("Banner")}, {"place", AnalyticsEnum{14, "Start"}}});
    UserProfile profile;
    profile.Apply(UserProfileUpdate::String("Gameplay Type", "5 attempts"));
    profile.Apply(UserProfileUpdate::Number("Completed Level", 3));
    profile.Apply(UserProfileUpdate::Number("Completed Level", 4));  // replaces, keeps its place
    m.ReportUserProfile(profile);
  }
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "Start App");
  EXPECT_FALSE(lines[0].contains("properties"));
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_EQ(lines[1]["properties"].dump(), R"({"type":"Banner","place":"Start"})");
  EXPECT_EQ(lines[2]["profile"].dump(), R"({"Gameplay Type":"5 attempts","Completed Level":4.0})");

  // A later run appends.
  LocalServiceM(path).ReportEvent("Close App");
  EXPECT_EQ(ReadLines(path).size(), 4u);
}

TEST(LocalAnalyticsTest, ServiceAWritesEventsAndPropertiesAndNeverItsKey) {
  TempDir dir;
  const std::string path = dir / "analytics/service-a.jsonl";
  engine::LogCapture capture;
  {
    LocalServiceA a(path);
    a.SetLogging(true);
    a.Initialize("secret-api-key");
    a.LogEvent("Fail Stage", {{"name", std::string("rows(Clone)")}, {"number of attempts", 4}});
    a.SetUserProperty("Vibro", false);
    a.SetUserProperty("Gameplay Type", "endless attempts");
    a.SetUserProperty("Completed Level", 2);
  }
  auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["service"], "initialised");
  EXPECT_EQ(lines[1]["properties"].dump(), R"j({"name":"rows(Clone)","number of attempts":4})j");
  EXPECT_EQ(lines[2]["userProperty"], "Vibro");
  EXPECT_EQ(lines[2]["value"], false);
  EXPECT_EQ(lines[3]["value"], "endless attempts");
  EXPECT_EQ(lines[4]["value"], 2);
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("secret-api-key"), std::string::npos);
  EXPECT_FALSE(capture.Contains("secret-api-key"));
  EXPECT_TRUE(capture.Contains("analytics A: event Fail Stage"));
}

TEST(LocalAnalyticsTest, AnUnwritableFileIsReportedOnceAndDropped) {
  TempDir dir;
  dir.Write("blocker", "a file where a folder should be");
  engine::LogCapture capture;
  LocalServiceM m(dir / "blocker/service-m.jsonl");
  m.ReportEvent("Start App");
  m.ReportEvent("Start App");
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
