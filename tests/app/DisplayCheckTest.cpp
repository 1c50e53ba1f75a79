#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/DisplayCheck.h"

namespace {

std::map<std::string, std::string> g_env;

const char* FakeEnv(const char* name) {
  auto it = g_env.find(name);
  return it == g_env.end() ? nullptr : it->second.c_str();
}

TEST(DisplayCheckTest, AWindowNeedsADisplayOrAVideoDriverForSdlToTry) {
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> args;
    bool refused;
  };
  const Case cases[] = {
      {{}, {}, true},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, true},
      {{{"DISPLAY", ":0"}}, {}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
      {{{"SDL_VIDEODRIVER", "offscreen"}}, {}, false},
      {{{"SDL_VIDEODRIVER", "kmsdrm"}}, {}, false},
      {{}, {"--headless"}, false},
      {{}, {"--screenshot", "s.png"}, false},
  };
  for (const Case& c : cases) {
    g_env = c.env;
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(c.args, cl, error)) << error;
    std::string problem = DisplayCheck::Problem(cl, &FakeEnv);
    EXPECT_EQ(!problem.empty(), c.refused) << c.args.size() << " args, " << c.env.size() << " set";
    if (c.refused) {
      EXPECT_NE(problem.find("--headless --autoplay --levels 3"), std::string::npos) << problem;
      EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
  }
}

TEST(DisplayCheckTest, OnlyAHeadlessRunWithoutALimitItCanReachIsToldItRunsUntilInterrupted) {
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"--headless"}, true},
      {{"--headless", "--autoplay"}, true},
      // Nobody plays, so no level is completed.
      {{"--headless", "--levels", "1"}, true},
      {{"--headless", "--autoplay", "--levels", "3"}, false},
      {{"--headless", "--levels", "3", "--frames", "3"}, false},
      {{"--headless", "--frames", "3"}, false},
      {{"--headless", "--seconds", "3"}, false},
      {{}, false},
  };
  for (const auto& [args, told] : cases) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(args, cl, error)) << error;
    std::string notice = DisplayCheck::EndlessNotice(cl);
    EXPECT_EQ(!notice.empty(), told) << args.size();
    if (told) {
      EXPECT_NE(notice.find("until interrupted"), std::string::npos);
      EXPECT_EQ(notice.find('\n'), std::string::npos);
    }
  }
}

}  // namespace
