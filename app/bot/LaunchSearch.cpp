#include "app/bot/LaunchSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using engine::Vector2;

namespace {

constexpr float kStrengths[] = {0.35f, 0.55f, 0.8f, 1.1f, 1.5f, 2.0f, 2.6f, 3.3f, 4.0f};
constexpr int kStrengthCount = static_cast<int>(std::size(kStrengths));
// Reading a box off the stage and bucketing it costs about this many units.
constexpr long kSetupPerBox = 250;

}  // namespace

LaunchSearch::LaunchSearch(LaunchPlanner::Tuning tuning, FieldSnapshot field, Vector2 hole,
                           float turn)
    : base_(tuning),
      field_(std::move(field)),
      hole_(hole),
      turn_(turn),
      sim_(field_.Simulator(tuning.hole)),
      boxes_(field_.collectables, tuning.captureRadius),
      tally_(field_.collectables, boxes_) {
  owed_ = kSetupPerBox * static_cast<long>(field_.collectables.size() + field_.hazards.size());
  BeginPass(tuning);
}

int LaunchSearch::candidates() const {
  return std::max(base_.directions, 0) * kStrengthCount;
}

void LaunchSearch::BeginPass(const LaunchPlanner::Tuning& tuning) {
  tuning_ = tuning;
  reach_.reset();
  next_ = 0;
  bestScore_ = -std::numeric_limits<float>::max();
  bestLeft_ = ReachMap::kUnreachable;
  bestHazardGap_ = -1.0f;
  best_ = {};
  leastBad_ = {};
}

bool LaunchSearch::Step(long budget) {
  work_ = owed_;
  owed_ = 0;
  bool first = true;
  while (!done_ && (first || work_ < budget)) {
    first = false;
    if (!reach_) {
      reach_ =
          std::make_unique<ReachMap>(field_, sim_, tuning_.captureRadius, tuning_.hazardRadius);
      work_ += reach_->cells();
      continue;
    }
    if (next_ < candidates())
      Predict(next_++);
    else
      EndPass();
  }
  return done_;
}

void LaunchSearch::Predict(int candidate) {
  const LaunchPlanner::Tuning& t = tuning_;
  const float step = 2.0f * 3.14159265f / static_cast<float>(std::max(t.directions, 1));
  int d = candidate / kStrengthCount;
  float strength = kStrengths[candidate % kStrengthCount];
  float a = (static_cast<float>(d) + turn_) * step;
  Vector2 dir{std::cos(a), std::sin(a)};
  Vector2 launch = dir * std::min(strength, t.maxLaunch);
  std::vector<Vector2>& path = path_;
  sim_.Path(hole_, launch, path);
  work_ += 1 + static_cast<long>(path.size()) *
                   static_cast<long>(1 + field_.rects.size() + field_.discs.size() +
                                     field_.hazards.size());
  if (path.empty()) return;
  // The nearest a game-ending box comes, squared: the root of the least is the least root.
  float hazardGapSqr = std::numeric_limits<float>::max();
  tally_.Clear();
  taken_.assign(field_.bonuses.size(), 0.0f);
  Vector2 prev = hole_;
  for (const Vector2& p : path) {
    for (Vector2 h : field_.hazards) hazardGapSqr = std::min(hazardGapSqr, (p - h).sqrMagnitude());
    float speed = Vector2::Distance(p, prev) / t.hole.step;
    prev = p;
    float q = speed <= t.sureSpeed ? 1.0f : 0.5f;
    tally_.Add(p, t.captureRadius, q);
    for (size_t b = 0; b < field_.bonuses.size(); ++b)
      if (Vector2::Distance(p, field_.bonuses[b].at) < t.captureRadius)
        taken_[b] = std::max(taken_[b], q);
  }
  work_ += tally_.checks() + static_cast<long>(path.size() * field_.bonuses.size());
  float hazardGap =
      field_.hazards.empty() ? std::numeric_limits<float>::max() : std::sqrt(hazardGapSqr);
  // Where the hole comes to rest it pulls for longest.
  for (Vector2 h : field_.hazards)
    if (Vector2::Distance(path.back(), h) < t.restHazardRadius) hazardGap = 0.0f;
  if (hazardGap > bestHazardGap_) {
    bestHazardGap_ = hazardGap;
    leastBad_.launch = launch;
  }
  if (hazardGap < t.hazardRadius) return;
  float expected = tally_.expected();
  // A key or a star is worth no risk: only a path with the full margin takes it.
  float bonus = 0.0f;
  if (hazardGap >= base_.hazardRadius)
    for (size_t b = 0; b < field_.bonuses.size(); ++b)
      bonus += taken_[b] * (field_.bonuses[b].key ? t.keyWorth : t.starWorth);
  float left = reach_->Distance(path.back());
  // Boxes and bonuses first; then how near the rest it leaves the hole; then the gentler launch.
  float score = (expected + bonus) * 100.0f - std::min(left, 500.0f) - strength * 0.01f;
  if (score > bestScore_) {
    bestScore_ = score;
    bestLeft_ = left;
    best_ = {launch, expected, bonus, true};
  }
}

void LaunchSearch::EndPass() {
  if (!best_.safe) best_ = {leastBad_.launch, 0.0f, 0.0f, false};
  if (bolder_) {
    if (best_.safe && best_.expected + best_.bonus > firstPass_.bonus) {
      choice_ = best_;
    } else if (!lastResort_ && firstPassLeft_ >= ReachMap::kUnreachable) {
      // No box is left that the hole can reach with a margin, and none with the narrower one:
      // every launch spent creeping is lost, so a shot that grazes a game-ending box beats
      // running out of launches.
      lastResort_ = true;
      LaunchPlanner::Tuning closest = base_;
      closest.hazardRadius = base_.captureRadius + 0.1f;
      closest.restHazardRadius = base_.captureRadius + 0.4f;
      BeginPass(closest);
      return;
    } else {
      choice_ = firstPass_;
    }
    done_ = true;
    return;
  }
  if (best_.expected > 0.0f || base_.hazardRadius <= base_.captureRadius + 0.4f) {
    choice_ = best_;
    done_ = true;
    return;
  }
  // A box left close to a game-ending one: come nearer to it rather than spend every launch.
  firstPass_ = best_;
  firstPassLeft_ = best_.safe ? bestLeft_ : ReachMap::kUnreachable;
  bolder_ = true;
  LaunchPlanner::Tuning closer = base_;
  closer.hazardRadius = base_.captureRadius + 0.4f;
  closer.restHazardRadius = base_.hazardRadius;
  BeginPass(closer);
}
