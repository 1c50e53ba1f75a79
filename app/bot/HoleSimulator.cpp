/*
 * Steps a moving circle over the plane and bounces it off rectangles and discs. Path updates the
 * velocity once per physics step, then moves the circle in short parts, calling Collide after
 * each. Collide pushes the circle out of one wall after another, so a later wall sees the position
 * and velocity the earlier ones left. Clearance measures against the same surfaces but moves
 * nothing.
 */
#include "app/bot/HoleSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Vector2;

namespace {

Vector2 Perp(Vector2 a) {
  return {-a.y, a.x};
}

// The point of the rectangle nearest `p`, and whether `p` lies inside it.
Vector2 Nearest(const HoleSimulator::Rect& r, Vector2 p, bool& inside) {
  // The two dot products give local coordinates only because the axis has unit length.
  Vector2 d = p - r.center;
  Vector2 ax = r.axis;
  Vector2 az = Perp(ax);
  float lx = Vector2::Dot(d, ax);
  float lz = Vector2::Dot(d, az);
  inside = std::fabs(lx) < r.half.x && std::fabs(lz) < r.half.y;
  if (inside) {
    // Out through the nearer face.
    if (r.half.x - std::fabs(lx) < r.half.y - std::fabs(lz))
      lx = std::copysign(r.half.x, lx);
    else
      lz = std::copysign(r.half.y, lz);
  } else {
    // Clamping finds the nearest edge or corner: with half sizes 2 and 1, local (3, 0.5) becomes
    // (2, 0.5).
    lx = std::clamp(lx, -r.half.x, r.half.x);
    lz = std::clamp(lz, -r.half.y, r.half.y);
  }
  return r.center + ax * lx + az * lz;
}

void Reflect(Vector2& v, Vector2 n, float bounce) {
  float vn = Vector2::Dot(v, n);
  // Only a velocity heading into the surface changes, so a hole already leaving is not turned
  // back. With bounce 0.6, a normal speed of -5 gains 8 and becomes 3.
  if (vn < 0.0f) v -= n * ((1.0f + bounce) * vn);
}

}  // namespace

void HoleSimulator::AddWall(Rect rect) {
  rects_.push_back(rect);
  // A little slack, so that rounding never skips a wall the hole touches.
  float reach = rect.half.magnitude() + tuning_.radius + 0.01f;
  // Collide reads this list and rects_ by the same index, so both must grow together.
  rectReachSqr_.push_back(reach * reach);
}

float HoleSimulator::Clearance(Vector2 p) const {
  float best = std::numeric_limits<float>::max();
  for (const Rect& r : rects_) {
    bool inside = false;
    float d = Vector2::Distance(p, Nearest(r, p, inside));
    best = std::min(best, inside ? -d : d);
  }
  for (const Disc& c : discs_) best = std::min(best, Vector2::Distance(p, c.center) - c.radius);
  return best;
}

void HoleSimulator::Collide(Vector2& p, Vector2& v) const {
  const float radius = tuning_.radius;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const Rect& r = rects_[i];
    if ((p - r.center).sqrMagnitude() > rectReachSqr_[i]) continue;
    bool inside = false;
    Vector2 q = Nearest(r, p, inside);
    Vector2 d = p - q;
    float dist = d.magnitude();
    if (!inside && dist >= radius) continue;
    Vector2 n = dist > 1e-6f ? d / dist : r.axis;
    // From inside, p minus q points deeper into the wall, so the normal is turned round.
    if (inside) n = -n;
    p = q + n * radius;
    Reflect(v, n, tuning_.bounce);
  }
  for (const Disc& c : discs_) {
    Vector2 d = p - c.center;
    float dist = d.magnitude();
    if (dist >= c.radius + radius) continue;
    Vector2 n = dist > 1e-6f ? d / dist : Vector2{1.0f, 0.0f};
    p = c.center + n * (c.radius + radius);
    Reflect(v, n, tuning_.bounce);
  }
}

std::vector<Vector2> HoleSimulator::Path(Vector2 start, Vector2 launch) const {
  std::vector<Vector2> path;
  Path(start, launch, path);
  return path;
}

void HoleSimulator::Path(Vector2 start, Vector2 launch, std::vector<Vector2>& path) const {
  const Tuning& t = tuning_;
  path.clear();
  Vector2 p = start;
  Vector2 v = launch * t.speedHole;
  const float damping = 1.0f / (1.0f + t.drag * t.step);
  // Fast steps are split so a thin wall is never jumped over.
  const float most = t.radius * 0.5f;
  for (int i = 0; i < t.maxSteps; ++i) {
    float s = v.sqrMagnitude();
    // Both limits are squared speeds: the default 9 means speed 3, and 0.04 means 0.2.
    if (s <= t.speedThresholdSqr) {
      if (s < 0.04f) break;  // zeroed (or already still): the hole rests
      v *= t.slowingRatio;
    }
    v *= damping;
    Vector2 move = v * t.step;
    // With the default tuning a launch of length 4 starts at speed 20, damped to about 19.4; it
    // moves 0.39 in a step, over the 0.25 limit, and so takes two parts.
    int parts = std::max(1, static_cast<int>(std::ceil(move.magnitude() / most)));
    for (int k = 0; k < parts; ++k) {
      // The velocity is read afresh for each part, so a bounce bends the rest of the step.
      p += v * (t.step / static_cast<float>(parts));
      Collide(p, v);
    }
    path.push_back(p);
  }
}
