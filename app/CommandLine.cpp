#include "app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/Version.h"
#include "engine/core/TextExcerpt.h"
#include "engine/core/Time.h"

namespace {

// A limit the game clock could never reach would mean a run for ever.
constexpr double kMostSeconds = engine::Time::kLongestRun;

// strtoll and strtod also take white space, signs, hexadecimal and "inf": a value is written
// here in plain decimal digits or it is refused.
bool PlainDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool PlainDecimal(const std::string& text) {
  size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  return (PlainDigits(whole) || PlainDigits(fraction)) && (whole.empty() || PlainDigits(whole)) &&
         (fraction.empty() || PlainDigits(fraction));
}

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  if (!PlainDigits(text)) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

bool ParseNumber(const std::string& text, double& out) {
  if (!PlainDecimal(text)) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end == text.c_str() || *end != '\0' || !(v >= 0.0) || v > kMostSeconds)
    return false;
  out = v;
  return true;
}

std::string Quoted(const std::string& value) {
  return engine::TextExcerpt::Of(value);
}

std::string MostSeconds() {
  return std::to_string(static_cast<long long>(kMostSeconds));
}

}  // namespace

std::string CommandLine::Usage() {
  return "usage: quillmoor [options]\n"
         "  --headless          run without a window (virtual 1080x1920 screen)\n"
         "  --data-dir DIR      where stored data lives\n"
         "  --content DIR       where content lives\n"
         "  --seed N            seed the cosmetic random generator\n"
         "  --ads MODE          simulated ad network: fill, nofill or fast\n"
         "  --autoplay          a bot plays the game\n"
         "  --levels N          stop after N completed levels\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --screenshot FILE   write a PNG of the last frame at exit\n"
         "  --window WxH        the window's size in points (default 540x960)\n"
         "  --open SCREEN       once the level stands, open store, chest, chest-spent,\n"
         "                      complete, bonus, failed or play (for screenshots)\n"
         "  --report FILE       write a JSON summary at exit\n"
         "  --verbose           also write routine information (launches, boxes, ads) to\n"
         "                      stderr\n"
         "  --stage-budget S    autoplay: game seconds a stage may take before the run stops\n"
         "                      as stuck (exit status 3; default " +
         std::to_string(static_cast<int>(kDefaultStageBudget)) +
         ")\n"
         "  --launches MODE     limited or unlimited launches for this run (not stored)\n"
         "  --stage NAME        every level is the location NAME alone, over and over\n"
         "  --verify            the bot plays every location of every pool alone, with its\n"
         "                      launch limit; one line per location, exit status 0 only\n"
         "                      when every try cleared (implies --headless)\n"
         "  --tries N           --verify: tries per location, with varied seeds (default 3)\n"
         "  --difficulty        --verify, then each try again with the limit lowered by 1 and\n"
         "                      by 2, and a table of each pool's difficulty (implies --verify)\n"
         "  --difficulty-json FILE  also write that table as JSON (implies --difficulty)\n"
         "  --shard K/N         --verify: only the K-th of every N locations\n"
         "  --help              show this help\n"
         "  --version           show the version\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out,
                        std::string& error) {
  bool sharded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
      if (out.dataDir.empty()) {
        error = "--data-dir needs a directory";
        return false;
      }
    } else if (a == "--content") {
      if (!value(out.contentDir)) return false;
      if (out.contentDir.empty()) {
        error = "--content needs a directory";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ParseInt(v, 0, 9223372036854775807LL, n)) {
        error = "--seed takes a non-negative integer, not '" + Quoted(v) + "'";
        return false;
      }
      out.seed = static_cast<uint64_t>(n);
    } else if (a == "--ads") {
      if (!value(v)) return false;
      if (v != "fill" && v != "nofill" && v != "fast") {
        error = "--ads takes fill, nofill or fast, not '" + Quoted(v) + "'";
        return false;
      }
      out.ads = v;
    } else if (a == "--levels" || a == "--frames") {
      if (!value(v)) return false;
      if (!ParseInt(v, 1, 1000000000, n)) {
        error = a + " takes a positive integer, not '" + Quoted(v) + "'";
        return false;
      }
      (a == "--levels" ? out.levels : out.frames) = static_cast<int>(n);
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      double s = 0;
      if (!ParseNumber(v, s) || s <= 0) {
        error = "--seconds takes a positive number of seconds up to " + MostSeconds() + ", not '" +
                Quoted(v) + "'";
        return false;
      }
      out.seconds = s;
    } else if (a == "--screenshot" || a == "--report") {
      std::string& file = a == "--screenshot" ? out.screenshot : out.report;
      if (!value(file)) return false;
      if (file.empty()) {
        error = a + " needs a file";
        return false;
      }
    } else if (a == "--window") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, w) ||
          !ParseInt(v.substr(x + 1), 64, 16384, h)) {
        error = "--window takes WIDTHxHEIGHT in points from 64 to 16384, not '" + Quoted(v) + "'";
        return false;
      }
      out.windowWidth = static_cast<int>(w);
      out.windowHeight = static_cast<int>(h);
    } else if (a == "--open") {
      if (!value(v)) return false;
      if (v != "store" && v != "chest" && v != "chest-spent" && v != "complete" && v != "bonus" &&
          v != "failed" && v != "play") {
        error = "--open takes store, chest, chest-spent, complete, bonus, failed or play, not '" +
                Quoted(v) + "'";
        return false;
      }
      out.open = v;
    } else if (a == "--stage-budget") {
      if (!value(v)) return false;
      double s = 0;
      if (!ParseNumber(v, s) || s <= 0) {
        error = "--stage-budget takes a positive number of seconds up to " + MostSeconds() +
                ", not '" + Quoted(v) + "'";
        return false;
      }
      out.stageBudget = s;
    } else if (a == "--verify") {
      out.verify = true;
      out.headless = true;
    } else if (a == "--difficulty" || a == "--difficulty-json") {
      if (a == "--difficulty-json") {
        if (!value(out.difficultyJson)) return false;
        if (out.difficultyJson.empty()) {
          error = "--difficulty-json needs a file";
          return false;
        }
      }
      out.difficulty = true;
      out.verify = true;
      out.headless = true;
    } else if (a == "--tries") {
      if (!value(v)) return false;
      if (!ParseInt(v, 1, 1000, n)) {
        error = "--tries takes a whole number from 1 to 1000, not '" + Quoted(v) + "'";
        return false;
      }
      out.tries = static_cast<int>(n);
    } else if (a == "--shard") {
      if (!value(v)) return false;
      size_t slash = v.find('/');
      long long k = 0;
      long long count = 0;
      if (slash == std::string::npos || !ParseInt(v.substr(0, slash), 1, 1000, k) ||
          !ParseInt(v.substr(slash + 1), 1, 1000, count) || k > count) {
        error = "--shard takes K/N with 1 <= K <= N <= 1000, not '" + Quoted(v) + "'";
        return false;
      }
      out.shardIndex = static_cast<int>(k);
      out.shardCount = static_cast<int>(count);
      sharded = true;
    } else if (a == "--stage") {
      if (!value(out.stage)) return false;
      if (out.stage.empty()) {
        error = "--stage needs a location name";
        return false;
      }
    } else if (a == "--launches") {
      if (!value(v)) return false;
      if (v != "limited" && v != "unlimited") {
        error = "--launches takes limited or unlimited, not '" + Quoted(v) + "'";
        return false;
      }
      out.limitedLaunches = v == "limited";
    } else {
      error = "unknown option '" + Quoted(a) + "' (see --help)";
      return false;
    }
  }
  if (!out.stage.empty() && out.verify) {
    error = "--stage and --verify do not go together: --verify plays every location";
    return false;
  }
  if (out.tries && !out.verify) {
    error = "--tries is an option of --verify";
    return false;
  }
  if (sharded && !out.verify) {
    error = "--shard is an option of --verify";
    return false;
  }
  return true;
}

std::optional<int> CommandLine::ParseOrAnswer(int argc, char** argv, CommandLine& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!Parse(args, out, error)) {
    std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
    return 2;
  }
  if (out.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (out.version) {
    std::printf("quillmoor %s\n", QuillmoorVersion());
    return 0;
  }
  return std::nullopt;
}
