#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/sdk/RecordingUrlOpener.h"
#include "engine/sdk/XdgUrlOpener.h"
#include "support/TempDir.h"

namespace {

using engine::sdk::UrlOpener;

TEST(UrlOpenerTest, OnlyWebAddressesReachTheBrowser) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c&d=e", true},
      {"https://example.org/?q=1;rm -rf x", false},  // a space is no part of an address
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"-v", false},
      {"https://", false},
      {"", false},
      {"https://example.org/\nsecond", false},
      {" https://example.org", false},
      {"httpx://example.org", false},
  };
  engine::sdk::RecordingUrlOpener opener;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opener.opened.clear();
    engine::LogCapture log;
    EXPECT_EQ(opener.Open(c.url), c.opened);
    EXPECT_EQ(opener.opened.size(), c.opened ? 1u : 0u);
    EXPECT_EQ(log.Contains("not opened"), !c.opened) << "a refusal says so";
  }
}

// The address reaches the program as one argument, untouched by any shell.
TEST(UrlOpenerTest, XdgOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
  TempDir dir;
  const std::string out = dir / "args";
  const std::string script = dir / "fake-open";
  {
    std::ofstream s(script);
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << ".tmp'\nmv '"
      << out << ".tmp' '" << out << "'\n";
  }
  ::chmod(script.c_str(), 0755);

  engine::sdk::XdgUrlOpener opener;
  opener.program = script;
  const std::string url = "https://example.org/?a=$(touch%20x)&b=`id`|c";
  ASSERT_TRUE(opener.Open(url));
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), url + "\n");
}

// A hostile address of any size or shape is quoted in one short line.
TEST(UrlOpenerTest, ARefusedOrFailedAddressIsQuotedInOneShortLine) {
  const std::string huge = "https://example.org/" + std::string(200000, 'a');
  const std::string refused[] = {huge + "\n" + huge, "file:///\n\x1b[2J" + huge};
  engine::sdk::XdgUrlOpener missing;
  missing.program = "/nonexistent/quillmoor-no-such-opener";
  for (const std::string& url : {refused[0], refused[1], huge}) {
    engine::LogCapture log;
    EXPECT_FALSE(missing.Open(url));
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& line = log.entries()[0].message;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_LT(line.size(), 600u);
    EXPECT_NE(line.find("https://example.org/aaa"), std::string::npos) << "the start is quoted";
  }
}

TEST(UrlOpenerTest, AMissingProgramIsReportedNotThrown) {
  engine::sdk::XdgUrlOpener opener;
  opener.program = "/nonexistent/quillmoor-no-such-opener";
  engine::LogCapture log;
  EXPECT_FALSE(opener.Open("https://example.org"));
  EXPECT_TRUE(log.Contains("cannot start"));
}

}  // namespace
