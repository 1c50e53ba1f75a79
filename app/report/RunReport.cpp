/*
 * Turns the figures gathered in a RunStats into indented JSON and writes that to a file. ToJson
 * works on a finished set of figures and computes just the summaries: percentiles, megabytes and
 * the frame pacing. Write opens the file first, then streams the text from ToJson into it. The
 * error figures come from the engine's log, not from the stats, so they are as of the moment
 * ToJson runs.
 */
#include "app/report/RunReport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// Nearest rank: the smallest sample at least `share` of the samples do not exceed.
double Percentile(std::vector<double> samples, double share) {
  // Sorts its own copy, so the caller's samples keep their frame order. There must be at least one
  // sample: ToJson checks for that before calling.
  std::sort(samples.begin(), samples.end());
  size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size())));
  // With 250 samples, a share of 0.99 gives 247.5, so rank 248 and index 247; a share of 1.0 gives
  // the largest sample.
  return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

}  // namespace

std::string RunReport::ToJson(const RunStats& s) {
  // The ordered kind keeps keys as they are inserted, so the order of the lines below is the order
  // in the file.
  nlohmann::ordered_json j;
  j["levelsCompleted"] = s.levelsCompleted;
  j["levelCompleteAtStart"] = s.levelAtStart;
  j["levelCompleteAtEnd"] = s.levelAtEnd;
  j["stagesCompleted"] = s.stagesCompleted;
  j["stagesFailed"] = s.stagesFailed;
  j["limitedLaunches"] = s.limitedLaunches;
  j["stagesOutOfLaunches"] = s.stagesOutOfLaunches;
  j["skipsPressed"] = s.skipsPressed;
  j["chestRoomsEntered"] = s.chestRoomsEntered;
  j["chestsOpened"] = s.chestsOpened;
  j["skinsBought"] = s.skinsBought;
  // No stuck stage is written as null, not as an empty name; the slowest stage follows the same
  // rule.
  if (s.stuckStage.empty()) {
    j["stuckStage"] = nullptr;
  } else {
    j["stuckStage"] = s.stuckStage;
  }
  if (s.slowestStage.empty()) {
    j["slowestStage"] = nullptr;
  } else {
    j["slowestStage"] = {{"name", s.slowestStage}, {"seconds", s.slowestStageSeconds}};
  }
  j["boxesFallen"] = s.boxesFallen;
  j["launches"] = s.launches;
  // Set before the loop so that a run without stages still gives an empty array.
  j["stages"] = nlohmann::ordered_json::array();
  for (const RunStats::Stage& stage : s.stages)
    j["stages"].push_back({{"name", stage.name},
                           {"outcome", stage.outcome},
                           {"launches", stage.launches},
                           {"boxesFallen", stage.boxesFallen},
                           {"continues", stage.continues},
                           {"gameSeconds", stage.seconds}});
  j["frames"] = s.frames;
  j["frameClock"] = s.frameClock;
  // Unlike the figures written as null, this key is left out when no interval was kept, as in a
  // run without a window.
  if (!s.presented.empty()) {
    PresentIntervals::Summary p = s.presented.Summarize(s.targetFrameRate);
    j["presentedFrames"] = {{"count", p.count},       {"targetRate", p.targetRate},
                            {"medianMs", p.medianMs}, {"p95Ms", p.p95Ms},
                            {"p99Ms", p.p99Ms},       {"lateShare", p.lateShare}};
  }
  j["gameSeconds"] = s.gameSeconds;
  j["wallSeconds"] = s.wallSeconds;
  if (s.maxDrawCalls >= 0) {
    j["drawCallsMax"] = s.maxDrawCalls;
  } else {
    j["drawCallsMax"] = nullptr;
  }
  // Memory that grows after the warm-up is a leak or a queue that nothing drains.
  // A frame that plans too long is a visible stall, however rare.
  if (s.planningMs.empty()) {
    // The same three keys as with samples, so a reader finds the same shape either way.
    j["planningMsPerFrame"] = {{"frames", 0}, {"p99", nullptr}, {"max", nullptr}};
  } else {
    j["planningMsPerFrame"] = {{"frames", s.planningMs.size()},
                               {"p99", Percentile(s.planningMs, 0.99)},
                               {"max", Percentile(s.planningMs, 1.0)}};
  }
  // A negative value means the warm-up was not reached and becomes null. Both arms are made JSON
  // values because the conditional needs one common type.
  j["residentMBAfterWarmup"] = s.residentBytesAfterWarmup >= 0
                                   ? nlohmann::ordered_json(s.residentBytesAfterWarmup / 1048576.0)
                                   : nlohmann::ordered_json(nullptr);
  j["residentMBAtEnd"] = s.residentBytesAtEnd / 1048576.0;
  j["residentMBPeak"] = s.residentBytesPeak / 1048576.0;
  j["analyticsEvents"] = nlohmann::ordered_json::object();
  for (const auto& [name, count] : s.analyticsEvents) j["analyticsEvents"][name] = count;
  j["adsShown"] = {{"rewarded", s.rewardedShown},
                   {"interstitial", s.interstitialsShown},
                   {"banner", s.bannersShown}};
  j["stars"] = s.stars.ToJson();
  j["errors"] = {{"count", engine::Log::ErrorCount()}, {"first", engine::Log::FirstErrors()}};
  return j.dump(2) + "\n";
}

bool RunReport::Write(const RunStats& stats, const std::string& path, std::string& error) {
  // Opening empties a report already at this path, before the new text is made.
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    error = "cannot write the report " + path + ": " + std::strerror(errno);
    return false;
  }
  out << ToJson(stats);
  // Closing flushes what is still buffered, so a failure that shows up just then, such as a full
  // disk, is caught by the check below.
  out.close();
  if (!out) {
    error = "cannot write the report " + path;
    return false;
  }
  return true;
}
