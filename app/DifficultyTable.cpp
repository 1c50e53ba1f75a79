/*
 * Condenses the tries recorded for each stage into one row per pool and prints the rows as an
 * aligned text table or as JSON. Text and Json both go through Summarize, so their figures agree;
 * Json also lists the stages behind each row. Summarize gathers values and totals over the stages
 * first and only then takes medians and shares. Figures without data become 0, except the margins,
 * which stay empty and show as a dash or null.
 */
#include "app/DifficultyTable.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

// Takes a copy because it sorts. Four values 3, 9, 5, 7 sort to 3, 5, 7, 9, and index 4 / 2 = 2
// gives 7.
int Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The cast comes before the division, which would otherwise drop the fraction: 1 of 4 gives 0.25.
double Share(int part, int whole) {
  return whole > 0 ? static_cast<double>(part) / whole : 0.0;
}

// A `to` of 0 marks a pool without an end: 21 and 0 give "21+", 1 and 20 give "1-20".
std::string Levels(int from, int to) {
  return to > 0 ? std::to_string(from) + "-" + std::to_string(to) : std::to_string(from) + "+";
}

std::string OrDash(const std::optional<int>& v) {
  return v ? std::to_string(*v) : "-";
}

nlohmann::ordered_json OrNull(const std::optional<int>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// With a limit of 10 and cleared tries of 6 and 8 launches the margin is 10 - 8 = 2. The empty
// check also guards the dereference, as max_element would return the end.
std::optional<int> DifficultyTable::Stage::Margin() const {
  if (launches.empty()) return std::nullopt;
  return launchLimit - *std::max_element(launches.begin(), launches.end());
}

DifficultyTable::Row DifficultyTable::Summarize(const Pool& pool) {
  Row row;
  row.name = pool.name;
  row.fromLevel = pool.fromLevel;
  row.toLevel = pool.toLevel;
  row.stages = static_cast<int>(pool.stages.size());
  std::vector<int> boxes, launches, limits, margins;
  int endingBoxes = 0, obstacles = 0, tries = 0, failed = 0;
  std::array<int, kTighterSteps> tighterTries{}, tighterFailed{};
  for (const Stage& s : pool.stages) {
    boxes.push_back(s.boxes);
    limits.push_back(s.launchLimit);
    launches.insert(launches.end(), s.launches.begin(), s.launches.end());
    // A stage that no try cleared has no margin and is left out of the margin figures, though its
    // tries still count as failures below.
    if (std::optional<int> m = s.Margin()) margins.push_back(*m);
    endingBoxes += s.endingBoxes;
    obstacles += s.obstacles;
    tries += s.tries;
    // `launches` holds one entry per cleared try, so 3 tries with 2 entries mean 1 failure. The
    // list must not be longer than `tries`, or the total would shrink.
    failed += s.tries - static_cast<int>(s.launches.size());
    for (int k = 0; k < kTighterSteps; ++k) {
      tighterTries[static_cast<size_t>(k)] += s.tighterTries[static_cast<size_t>(k)];
      tighterFailed[static_cast<size_t>(k)] += s.tighterFailed[static_cast<size_t>(k)];
    }
  }
  row.boxesMedian = Median(boxes);
  row.launchesMedian = Median(launches);
  row.launchesMax = launches.empty() ? 0 : *std::max_element(launches.begin(), launches.end());
  row.limitMedian = Median(limits);
  if (!margins.empty()) {
    row.marginMin = *std::min_element(margins.begin(), margins.end());
    row.marginMedian = Median(margins);
  }
  // Shares are taken from pool totals, so a stage with more tries weighs more in the fail shares.
  row.endingBoxesPerStage = Share(endingBoxes, row.stages);
  row.obstaclesPerStage = Share(obstacles, row.stages);
  // Slot 0 is the stage's own limit; slot k + 1 is the limit lowered by k + 1.
  row.failShare[0] = Share(failed, tries);
  for (int k = 0; k < kTighterSteps; ++k)
    row.failShare[static_cast<size_t>(k + 1)] =
        Share(tighterFailed[static_cast<size_t>(k)], tighterTries[static_cast<size_t>(k)]);
  return row;
}

std::string DifficultyTable::Text(const std::vector<Pool>& pools) {
  std::string out =
      "pool     levels    stages  boxes  launches med/max  limit  margin min/med  "
      "ending/stage  obstacles/stage  fails at limit/-1/-2\n";
  char buf[256];
  for (const Pool& pool : pools) {
    Row r = Summarize(pool);
    std::string launches = std::to_string(r.launchesMedian) + "/" + std::to_string(r.launchesMax);
    std::string margin = OrDash(r.marginMin) + "/" + OrDash(r.marginMedian);
    // The header text and the three failShare slots are written out for kTighterSteps = 2, so
    // another step count needs both changed. snprintf cuts a line that would overrun `buf`, which
    // would also cost it its newline.
    std::snprintf(buf, sizeof buf,
                  "%-8s %-9s %6d  %5d  %17s  %5d  %14s  %12.1f  %15.1f  %3.0f%%/%3.0f%%/%3.0f%%\n",
                  r.name.c_str(), Levels(r.fromLevel, r.toLevel).c_str(), r.stages, r.boxesMedian,
                  launches.c_str(), r.limitMedian, margin.c_str(), r.endingBoxesPerStage,
                  r.obstaclesPerStage, r.failShare[0] * 100, r.failShare[1] * 100,
                  r.failShare[2] * 100);
    out += buf;
  }
  return out;
}

std::string DifficultyTable::Json(const std::vector<Pool>& pools) {
  nlohmann::ordered_json j;
  // Starting from an explicit array makes an empty list come out as [] and not null; stageList
  // below does the same.
  j["pools"] = nlohmann::ordered_json::array();
  for (const Pool& pool : pools) {
    Row r = Summarize(pool);
    nlohmann::ordered_json p;
    p["name"] = r.name;
    p["fromLevel"] = r.fromLevel;
    // The pool's 0 for "no end" becomes null, so a reader cannot take it for a level.
    p["toLevel"] = r.toLevel > 0 ? nlohmann::ordered_json(r.toLevel) : nullptr;
    p["stages"] = r.stages;
    p["boxesMedian"] = r.boxesMedian;
    p["launchesMedian"] = r.launchesMedian;
    p["launchesMax"] = r.launchesMax;
    p["limitMedian"] = r.limitMedian;
    p["marginMin"] = OrNull(r.marginMin);
    p["marginMedian"] = OrNull(r.marginMedian);
    p["endingBoxesPerStage"] = r.endingBoxesPerStage;
    p["obstaclesPerStage"] = r.obstaclesPerStage;
    p["failShare"] = r.failShare;
    p["stageList"] = nlohmann::ordered_json::array();
    for (const Stage& s : pool.stages)
      p["stageList"].push_back({{"name", s.name},
                                {"boxes", s.boxes},
                                {"endingBoxes", s.endingBoxes},
                                {"obstacles", s.obstacles},
                                {"launchLimit", s.launchLimit},
                                {"tries", s.tries},
                                {"launches", s.launches},
                                {"margin", OrNull(s.Margin())},
                                {"tighterTries", s.tighterTries},
                                {"tighterFailed", s.tighterFailed}});
    j["pools"].push_back(p);
  }
  return j.dump(2) + "\n";
}
