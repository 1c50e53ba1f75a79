#include "app/LaunchPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/ReachMap.h"

using engine::Vector2;

namespace {

constexpr float kStrengths[] = {0.35f, 0.55f, 0.8f, 1.1f, 1.5f, 2.0f, 2.6f, 3.3f, 4.0f};

}  // namespace

LaunchPlanner::Choice LaunchPlanner::Choose(const FieldSnapshot& field, Vector2 hole,
                                            float turn) const {
  const Tuning& t = tuning_;
  HoleSimulator sim = field.Simulator(t.hole);
  ReachMap reach(field, sim, t.captureRadius, t.hazardRadius);
  Choice best;
  float bestScore = -std::numeric_limits<float>::max();
  float bestHazardGap = -1.0f;
  Choice leastBad;
  std::vector<float> quality(field.collectables.size());
  const float step = 2.0f * 3.14159265f / static_cast<float>(std::max(t.directions, 1));
  for (int d = 0; d < t.directions; ++d) {
    float a = (static_cast<float>(d) + turn) * step;
    Vector2 dir{std::cos(a), std::sin(a)};
    for (float strength : kStrengths) {
      Vector2 launch = dir * std::min(strength, t.maxLaunch);
      std::vector<Vector2> path = sim.Path(hole, launch);
      if (path.empty()) continue;
      float hazardGap = std::numeric_limits<float>::max();
      std::fill(quality.begin(), quality.end(), 0.0f);
      Vector2 prev = hole;
      for (const Vector2& p : path) {
        for (Vector2 h : field.hazards) hazardGap = std::min(hazardGap, Vector2::Distance(p, h));
        float speed = Vector2::Distance(p, prev) / t.hole.step;
        prev = p;
        for (size_t b = 0; b < field.collectables.size(); ++b) {
          if (Vector2::Distance(p, field.collectables[b]) >= t.captureRadius) continue;
          quality[b] = std::max(quality[b], speed <= t.sureSpeed ? 1.0f : 0.5f);
        }
      }
      // Where the hole comes to rest it pulls for longest.
      for (Vector2 h : field.hazards)
        if (Vector2::Distance(path.back(), h) < t.restHazardRadius) hazardGap = 0.0f;
      if (hazardGap > bestHazardGap) {
        bestHazardGap = hazardGap;
        leastBad.launch = launch;
      }
      if (hazardGap < t.hazardRadius) continue;
      float expected = 0.0f;
      for (float q : quality) expected += q;
      float left = reach.Distance(path.back());
      // Boxes first; then how near the rest it leaves the hole; then the gentler launch.
      float score = expected * 100.0f - std::min(left, 500.0f) - strength * 0.01f;
      if (score > bestScore) {
        bestScore = score;
        best = {launch, expected, true};
      }
    }
  }
  if (!best.safe) best = {leastBad.launch, 0.0f, false};
  if (best.expected > 0.0f || t.hazardRadius <= t.captureRadius + 0.4f) return best;
  // A box left close to a game-ending one: come nearer to it rather than spend every launch.
  Tuning closer = t;
  closer.hazardRadius = t.captureRadius + 0.4f;
  closer.restHazardRadius = t.hazardRadius;
  Choice nearer = LaunchPlanner(closer).Choose(field, hole, turn);
  return nearer.safe && nearer.expected > 0.0f ? nearer : best;
}
