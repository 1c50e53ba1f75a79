// quillmoor-make-textures OUT_DIR: draws the hole skins' textures and store pictures as PNG
// files (OUT_DIR/skins/<id>.png and OUT_DIR/skins/<id>_icon.png) and the white interface icons
// that images tint (OUT_DIR/ui/<name>.png), and the game-ending box's mark
// (OUT_DIR/boxes/danger.png). Pure arithmetic, so every run draws the same
// pictures.
// quillmoor-make-textures --app-icons OUT_DIR: the icons a browser installs the game with
// (OUT_DIR/icon-192.png, icon-512.png, icon-maskable-512.png, apple-touch-icon.png).

#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  t = std::fmin(1.0f, std::fmax(0.0f, t));
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A pattern gives the colour at (u, v) in [0, 1) of the hole's disc texture.
using Pattern = std::function<Rgb(float u, float v)>;

struct Skin {
  const char* id;
  Pattern pattern;
};

constexpr float kPi = 3.14159265f;

float Radius(float u, float v) {
  return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
}

float Angle(float u, float v) {
  return std::atan2(v - 0.5f, u - 0.5f);
}

// Smooth pseudo-random value noise in [0, 1], `cells` cells a side, the same on every run.
float Noise(float u, float v, float cells) {
  auto hash = [](int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
  };
  float x = u * cells, y = v * cells;
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - ix, fy = y - iy;
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  float top = hash(ix, iy) + (hash(ix + 1, iy) - hash(ix, iy)) * fx;
  float bottom = hash(ix, iy + 1) + (hash(ix + 1, iy + 1) - hash(ix, iy + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Noise over several scales, for grain, clouds and veins.
float Turbulence(float u, float v) {
  return (Noise(u, v, 4.0f) * 0.5f + Noise(u, v, 8.0f) * 0.3f + Noise(u, v, 16.0f) * 0.2f);
}

std::vector<Skin> Skins() {
  const Rgb ink{0.08f, 0.09f, 0.12f};
  return {
      {"classic",
       [=](float u, float v) {
         return Mix(ink, Rgb{0.22f, 0.24f, 0.30f}, 0.5f + 0.5f * std::cos(Radius(u, v) * 18.0f));
       }},
      {"mint",
       [=](float u, float v) {
         float stripe = std::fmod(u + v, 0.25f) < 0.125f ? 1.0f : 0.0f;
         return Mix(Rgb{0.10f, 0.45f, 0.35f}, Rgb{0.55f, 0.95f, 0.75f}, stripe);
       }},
      {"ember",
       [=](float u, float v) {
         float r = Radius(u, v);
         return Mix(Rgb{0.95f, 0.80f, 0.20f}, Rgb{0.70f, 0.12f, 0.05f},
                    0.5f + 0.5f * std::sin(r * 25.0f - 1.0f) * (1.0f - r * 0.4f));
       }},
      {"ocean",
       [=](float u, float v) {
         float wave = std::sin(u * 6.0f * kPi + std::sin(v * 4.0f * kPi) * 1.5f);
         return Mix(Rgb{0.05f, 0.20f, 0.45f}, Rgb{0.35f, 0.75f, 0.95f}, 0.5f + 0.5f * wave);
       }},
      {"dusk",
       [=](float u, float v) {
         bool check = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2 == 0;
         return Mix(Rgb{0.25f, 0.10f, 0.40f}, Rgb{0.85f, 0.45f, 0.65f},
                    check ? 0.15f + v * 0.5f : 0.9f);
       }},
      {"neon",
       [=](float u, float v) {
         float cu = std::fmod(u * 6.0f, 1.0f) - 0.5f, cv = std::fmod(v * 6.0f, 1.0f) - 0.5f;
         float dot = cu * cu + cv * cv < 0.09f ? 1.0f : 0.0f;
         return Mix(Rgb{0.10f, 0.02f, 0.15f}, Rgb{1.0f, 0.25f, 0.75f}, dot);
       }},
      {"candy",
       [=](float u, float v) {
         float swirl = std::sin(Angle(u, v) * 5.0f + Radius(u, v) * 12.0f);
         return Mix(Rgb{0.98f, 0.95f, 0.97f}, Rgb{0.95f, 0.30f, 0.45f}, swirl > 0 ? 1.0f : 0.0f);
       }},
      {"moss",
       [=](float u, float v) {
         float t = Turbulence(u, v);
         return Mix(Rgb{0.12f, 0.22f, 0.08f}, Rgb{0.50f, 0.70f, 0.22f}, t * t * 1.6f);
       }},
      {"sunset",
       [=](float u, float v) {
         // Bands from the top down, warm to violet, with a low sun.
         Rgb sky = Mix(Mix(Rgb{1.0f, 0.78f, 0.30f}, Rgb{0.95f, 0.40f, 0.25f}, v * 2.0f),
                       Rgb{0.40f, 0.15f, 0.45f}, v * 2.0f - 1.0f);
         float sun = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.72f) * (v - 0.72f));
         return sun < 0.16f ? Rgb{1.0f, 0.92f, 0.55f} : sky;
       }},
      {"glacier",
       [=](float u, float v) {
         // Cracked ice: pale cells with blue seams along their edges.
         float cu = std::fmod(u * 5.0f + Noise(u, v, 6.0f) * 0.8f, 1.0f);
         float cv = std::fmod(v * 5.0f + Noise(v, u, 6.0f) * 0.8f, 1.0f);
         float seam = std::fmin(std::fmin(cu, 1.0f - cu), std::fmin(cv, 1.0f - cv));
         return Mix(Rgb{0.25f, 0.55f, 0.80f}, Rgb{0.85f, 0.95f, 1.0f}, seam * 12.0f);
       }},
      {"copper",
       [=](float u, float v) {
         // Brushed metal: fine rings with a green tarnish in patches.
         float ring = 0.5f + 0.5f * std::sin(Radius(u, v) * 90.0f + Noise(u, v, 10.0f) * 3.0f);
         Rgb metal = Mix(Rgb{0.55f, 0.25f, 0.10f}, Rgb{0.95f, 0.60f, 0.35f}, ring);
         return Mix(metal, Rgb{0.30f, 0.65f, 0.55f}, (Noise(u, v, 5.0f) - 0.65f) * 5.0f);
       }},
      {"plum",
       [=](float u, float v) {
         // Diamonds in two shades with a light seam between them.
         float cu = std::fmod(u * 5.0f, 1.0f) - 0.5f, cv = std::fmod(v * 5.0f, 1.0f) - 0.5f;
         float d = std::fabs(cu) + std::fabs(cv);
         bool inner = d < 0.5f;
         Rgb fill = inner ? Rgb{0.45f, 0.10f, 0.40f} : Rgb{0.75f, 0.40f, 0.70f};
         return Mix(fill, Rgb{0.98f, 0.85f, 0.95f}, 1.0f - std::fabs(d - 0.5f) * 25.0f);
       }},
      {"lagoon",
       [=](float u, float v) {
         // Water over sand: caustic lines on a turquoise to teal depth.
         float r = Radius(u, v);
         Rgb water = Mix(Rgb{0.20f, 0.85f, 0.80f}, Rgb{0.02f, 0.35f, 0.45f}, r);
         float caustic = std::fabs(std::sin((u + Noise(u, v, 5.0f) * 0.3f) * 30.0f) *
                                   std::sin((v + Noise(v, u, 5.0f) * 0.3f) * 30.0f));
         return Mix(water, Rgb{0.85f, 1.0f, 0.95f}, (caustic - 0.8f) * 4.0f);
       }},
      {"sand",
       [=](float u, float v) {
         // Dunes: wavy ridges with grain.
         float ridge = std::sin(v * 22.0f + std::sin(u * 7.0f) * 2.0f);
         float grain = Noise(u, v, 32.0f) * 0.25f;
         return Mix(Rgb{0.70f, 0.50f, 0.25f}, Rgb{0.98f, 0.85f, 0.55f},
                    0.5f + 0.4f * ridge + grain - 0.12f);
       }},
      {"aurora",
       [=](float u, float v) {
         // Green and violet curtains over a night sky.
         float curtain = std::sin(u * 9.0f + Noise(u, v, 3.0f) * 4.0f);
         float glow = std::sqrt(std::fmax(0.0f, curtain)) * (1.2f - std::fabs(v - 0.55f) * 1.6f);
         Rgb light = Mix(Rgb{0.25f, 1.0f, 0.55f}, Rgb{0.70f, 0.35f, 1.0f}, v);
         return Mix(Rgb{0.03f, 0.04f, 0.12f}, light, glow * 1.4f);
       }},
      {"lava",
       [=](float u, float v) {
         // Dark crust split by glowing veins.
         float t = Turbulence(u, v);
         float vein = 1.0f - std::fabs(t - 0.5f) * 14.0f;
         Rgb crust = Mix(Rgb{0.08f, 0.05f, 0.05f}, Rgb{0.25f, 0.10f, 0.08f}, t);
         return Mix(crust, Rgb{1.0f, 0.55f, 0.10f}, vein);
       }},
      {"marble",
       [=](float u, float v) {
         float vein = std::sin((u + v) * 12.0f + Turbulence(u, v) * 9.0f);
         return Mix(Rgb{0.95f, 0.94f, 0.92f}, Rgb{0.35f, 0.38f, 0.42f},
                    std::pow(1.0f - std::fabs(vein), 6.0f));
       }},
      {"forest",
       [=](float u, float v) {
         // Leaves: many small dark-green and light-green scales.
         float cu = std::fmod(u * 9.0f, 1.0f), cv = std::fmod(v * 9.0f + cu * 0.5f, 1.0f);
         float leaf = std::sin(cu * kPi) * std::sin(cv * kPi);
         Rgb shade = Mix(Rgb{0.05f, 0.25f, 0.10f}, Rgb{0.35f, 0.65f, 0.20f}, Noise(u, v, 9.0f));
         return Mix(Rgb{0.02f, 0.10f, 0.04f}, shade, leaf * 2.0f);
       }},
      {"storm",
       [=](float u, float v) {
         // Grey clouds with a forked bolt.
         Rgb cloud = Mix(Rgb{0.15f, 0.17f, 0.22f}, Rgb{0.55f, 0.58f, 0.65f}, Turbulence(u, v));
         float path = 0.5f + (v < 0.5f ? (v - 0.25f) : (0.75f - v)) * 0.6f +
                      (Noise(v, 0.3f, 12.0f) - 0.5f) * 0.12f;
         float bolt = 1.0f - std::fabs(u - path) * 40.0f;
         return Mix(cloud, Rgb{1.0f, 0.95f, 0.55f}, bolt);
       }},
      {"gold",
       [=](float u, float v) {
         // A sunburst of polished rays.
         float ray = 0.5f + 0.5f * std::cos(Angle(u, v) * 16.0f);
         float shine = 1.0f - Radius(u, v) * 0.6f;
         return Mix(Rgb{0.60f, 0.40f, 0.05f}, Rgb{1.0f, 0.88f, 0.40f}, ray * 0.6f + shine * 0.4f);
       }},
      {"bubble",
       [=](float u, float v) {
         // Bubbles of several sizes, rimmed, on pale blue.
         float rim = 0.0f;
         for (int i = 0; i < 9; ++i) {
           float cx = Noise(static_cast<float>(i), 0.5f, 1.0f);
           float cy = Noise(0.5f, static_cast<float>(i), 1.0f);
           float size = 0.06f + 0.10f * Noise(static_cast<float>(i), static_cast<float>(i), 1.0f);
           float d = std::sqrt((u - cx) * (u - cx) + (v - cy) * (v - cy));
           rim = std::fmax(rim, 1.0f - std::fabs(d - size) * 60.0f);
         }
         return Mix(Rgb{0.70f, 0.88f, 0.98f}, Rgb{1.0f, 1.0f, 1.0f}, rim);
       }},
      {"zebra",
       [=](float u, float v) {
         float stripe = std::sin(u * 28.0f + std::sin(v * 9.0f) * 2.5f + Noise(u, v, 6.0f) * 2.0f);
         return stripe > 0.1f ? Rgb{0.96f, 0.95f, 0.90f} : Rgb{0.06f, 0.06f, 0.07f};
       }},
      {"prism",
       [=](float u, float v) {
         // Wedges of the rainbow round the centre.
         float a = (Angle(u, v) + kPi) / (2.0f * kPi);
         int wedge = static_cast<int>(a * 6.0f) % 6;
         const Rgb colors[6] = {{0.95f, 0.25f, 0.25f}, {1.0f, 0.65f, 0.15f},
                                {0.98f, 0.92f, 0.25f}, {0.30f, 0.85f, 0.35f},
                                {0.25f, 0.55f, 0.95f}, {0.60f, 0.30f, 0.90f}};
         return Mix(colors[wedge], Rgb{1.0f, 1.0f, 1.0f}, 0.35f - Radius(u, v) * 0.5f);
       }},
      {"galaxy",
       [=](float u, float v) {
         // A spiral of arms in deep space, with stars.
         float arm = std::sin(Angle(u, v) * 2.0f - Radius(u, v) * 14.0f);
         Rgb space = Mix(Rgb{0.02f, 0.01f, 0.08f}, Rgb{0.45f, 0.25f, 0.75f},
                         std::fmax(0.0f, arm) * (1.0f - Radius(u, v)));
         return Noise(u, v, 40.0f) > 0.88f ? Rgb{1.0f, 1.0f, 0.95f} : space;
       }},
  };
}

// An icon's shape: whether (u, v) in [0, 1), v up, is inside.
using Shape = std::function<bool(float u, float v)>;

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
float Segment(float x, float y, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = std::fmax(0.0f, std::fmin(1.0f, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
  return Length(x - ax - t * dx, y - ay - t * dy);
}

bool RoundedBox(float u, float v, float half, float radius) {
  float qx = std::fmax(std::fabs(u - 0.5f) - half + radius, 0.0f);
  float qy = std::fmax(std::fabs(v - 0.5f) - half + radius, 0.0f);
  return Length(qx, qy) < radius;
}

bool Speaker(float u, float v) {
  bool box = u > 0.16f && u < 0.32f && std::fabs(v - 0.5f) < 0.11f;
  bool cone = u >= 0.30f && u < 0.52f && std::fabs(v - 0.5f) < 0.11f + (u - 0.30f) * 0.95f;
  return box || cone;
}

bool Phone(float u, float v) {
  bool outer = std::fabs(u - 0.5f) < 0.17f && std::fabs(v - 0.5f) < 0.30f;
  bool screen = std::fabs(u - 0.5f) < 0.10f && std::fabs(v - 0.52f) < 0.20f;
  return outer && !screen;
}

bool Cross(float u, float v, float cx, float cy, float size, float width) {
  return Segment(u, v, cx - size, cy - size, cx + size, cy + size) < width ||
         Segment(u, v, cx - size, cy + size, cx + size, cy - size) < width;
}

// A key lying flat: a round bow, a shaft and two bits; `grow` widens every stroke.
bool KeyShape(float u, float v, float grow) {
  bool bow = std::fabs(Length(u - 0.3f, v - 0.5f) - 0.115f) < 0.045f + grow;
  bool shaft = Segment(u, v, 0.44f, 0.5f, 0.86f, 0.5f) < 0.045f + grow;
  bool bits = Segment(u, v, 0.74f, 0.5f, 0.74f, 0.36f) < 0.04f + grow ||
              Segment(u, v, 0.84f, 0.5f, 0.84f, 0.39f) < 0.04f + grow;
  return bow || shaft || bits;
}

std::vector<std::pair<const char*, Shape>> Icons() {
  return {
      {"panel", [](float u, float v) { return RoundedBox(u, v, 0.5f, 0.22f); }},
      {"sound_on",
       [](float u, float v) {
         float r = Length(u - 0.45f, v - 0.5f);
         bool wave = u > 0.58f && ((r > 0.17f && r < 0.22f) || (r > 0.28f && r < 0.33f)) &&
                     std::fabs(v - 0.5f) < (u - 0.45f) * 1.1f;
         return Speaker(u, v) || wave;
       }},
      {"sound_off",
       [](float u, float v) { return Speaker(u, v) || Cross(u, v, 0.72f, 0.5f, 0.11f, 0.04f); }},
      {"vibration_on",
       [](float u, float v) {
         bool lines = false;
         for (float x : {0.22f, 0.78f}) lines = lines || Segment(u, v, x, 0.36f, x, 0.64f) < 0.03f;
         for (float x : {0.12f, 0.88f}) lines = lines || Segment(u, v, x, 0.42f, x, 0.58f) < 0.03f;
         return Phone(u, v) || lines;
       }},
      {"vibration_off",
       [](float u, float v) {
         bool slash = Segment(u, v, 0.18f, 0.18f, 0.82f, 0.82f) < 0.045f;
         bool gap = Segment(u, v, 0.18f, 0.18f, 0.82f, 0.82f) < 0.09f;
         return (Phone(u, v) && !gap) || slash;
       }},
      {"gear",
       [](float u, float v) {
         float r = Length(u - 0.5f, v - 0.5f);
         float a = Angle(u, v);
         float tooth = std::cos(a * 8.0f) > 0.2f ? 0.44f : 0.34f;
         return r < tooth && r > 0.14f;
       }},
      // The defeat countdown: a ring that a radial fill empties, thick enough to read at a glance.
      {"countdown",
       [](float u, float v) {
         float r = Length(u - 0.5f, v - 0.5f);
         return r < 0.47f && r > 0.35f;
       }},
      {"star",
       [](float u, float v) {
         float r = Length(u - 0.5f, v - 0.5f);
         float a = Angle(u, v) - kPi * 0.5f;
         // Five points: the edge swings between the inner and outer radius.
         float k =
             std::fabs(std::fmod(std::fabs(a) * 5.0f / (2.0f * kPi) + 0.5f, 1.0f) - 0.5f) * 2.0f;
         return r < 0.2f + 0.27f * (1.0f - k) * (1.0f - k) + 0.02f;
       }},
      // The empty slot: the key's outline.
      {"key_empty",
       [](float u, float v) { return KeyShape(u, v, 0.0f) && !KeyShape(u, v, -0.025f); }},
      {"drag",
       [](float u, float v) {
         // A finger's ring at the top and an arrow pulling down from it.
         float ring = Length(u - 0.5f, v - 0.76f);
         bool circle = ring > 0.10f && ring < 0.16f;
         bool shaft = Segment(u, v, 0.5f, 0.58f, 0.5f, 0.16f) < 0.04f;
         bool head = Segment(u, v, 0.5f, 0.12f, 0.34f, 0.28f) < 0.04f ||
                     Segment(u, v, 0.5f, 0.12f, 0.66f, 0.28f) < 0.04f;
         return circle || shaft || head;
       }},
      {"gift",
       [](float u, float v) {
         // A box under a lid, split by a ribbon's gap, and a bow of two loops on top.
         float x = std::fabs(u - 0.5f);
         bool box = x < 0.30f && v > 0.14f && v < 0.56f;
         bool lid = x < 0.36f && v > 0.60f && v < 0.72f;
         bool gap = x < 0.04f;
         float left = Length(u - 0.40f, v - 0.81f), right = Length(u - 0.60f, v - 0.81f);
         bool bow = (left < 0.085f && left > 0.035f) || (right < 0.085f && right > 0.035f);
         return ((box || lid) && !gap) || bow;
       }},
      {"crown",
       [](float u, float v) {
         // A band with three points, each tipped with a ball.
         bool band = std::fabs(u - 0.5f) < 0.34f && v > 0.22f && v < 0.36f;
         float x = std::fabs(u - 0.5f);
         float top = x < 0.17f ? 0.66f - x * 1.6f : 0.66f - (0.34f - x) * 1.6f;
         bool points = x < 0.34f && v >= 0.36f && v < top;
         bool balls = Length(u - 0.5f, v - 0.70f) < 0.05f || Length(x - 0.34f, v - 0.70f) < 0.05f;
         return band || points || balls;
       }},
      {"video",
       [](float u, float v) {
         // A play mark: the sign that a button shows a video.
         bool frame = RoundedBox(u, v, 0.40f, 0.12f) && !RoundedBox(u, v, 0.33f, 0.08f);
         bool play = u > 0.40f && u < 0.66f && std::fabs(v - 0.5f) < (0.66f - u) * 0.62f;
         return frame || play;
       }},
      {"skip",
       [](float u, float v) {
         // Two chevrons pointing on.
         bool first = Segment(u, v, 0.26f, 0.26f, 0.48f, 0.5f) < 0.05f ||
                      Segment(u, v, 0.26f, 0.74f, 0.48f, 0.5f) < 0.05f;
         bool second = Segment(u, v, 0.52f, 0.26f, 0.74f, 0.5f) < 0.05f ||
                       Segment(u, v, 0.52f, 0.74f, 0.74f, 0.5f) < 0.05f;
         return first || second;
       }},
  };
}

// The chest room's and the store's icons.
std::vector<std::pair<const char*, Shape>> RoomIcons() {
  auto chestBody = [](float u, float v) {
    return std::fabs(u - 0.5f) < 0.36f && v > 0.18f && v < 0.52f;
  };
  auto lockPlate = [](float u, float v) {
    return std::fabs(u - 0.5f) < 0.06f && std::fabs(v - 0.48f) < 0.09f;
  };
  return {
      {"chest",
       [=](float u, float v) {
         bool lid = RoundedBox(u, v + 0.06f, 0.36f, 0.12f) && v > 0.54f && v < 0.78f;
         return (chestBody(u, v) || lid) && !lockPlate(u, v);
       }},
      {"chest_open",
       [=](float u, float v) {
         // The lid thrown back above the open body.
         bool lid = std::fabs(u - 0.5f) < 0.34f && v > 0.70f && v < 0.84f;
         bool rim = std::fabs(u - 0.5f) < 0.36f && v > 0.46f && v < 0.52f;
         bool body = chestBody(u, v) && v < 0.44f;
         return lid || rim || body;
       }},
      {"key", [](float u, float v) { return KeyShape(u, v, 0.0f); }},
      {"lock",
       [](float u, float v) {
         bool body = RoundedBox(u, v + 0.12f, 0.26f, 0.06f) && v < 0.56f;
         float r = Length(u - 0.5f, v - 0.56f);
         bool shackle = v > 0.56f && r > 0.12f && r < 0.19f;
         bool hole = Length(u - 0.5f, v - 0.36f) < 0.05f;
         return (body || shackle) && !hole;
       }},
      {"check",
       [](float u, float v) {
         return Segment(u, v, 0.2f, 0.52f, 0.42f, 0.3f) < 0.07f ||
                Segment(u, v, 0.42f, 0.3f, 0.82f, 0.72f) < 0.07f;
       }},
      {"gem",
       [](float u, float v) {
         float x = std::fabs(u - 0.5f);
         bool crown = v > 0.6f && v < 0.76f && x < 0.34f - (v - 0.6f) * 0.6f;
         bool point = v <= 0.6f && v > 0.18f && x < (v - 0.18f) * 0.81f;
         return crown || point;
       }},
      {"disc", [](float u, float v) { return Length(u - 0.5f, v - 0.5f) < 0.46f; }},
      // The store's page turners: a chevron each way.
      {"arrow_right",
       [](float u, float v) {
         return Segment(u, v, 0.38f, 0.22f, 0.64f, 0.5f) < 0.075f ||
                Segment(u, v, 0.38f, 0.78f, 0.64f, 0.5f) < 0.075f;
       }},
      {"arrow_left",
       [](float u, float v) {
         return Segment(u, v, 0.62f, 0.22f, 0.36f, 0.5f) < 0.075f ||
                Segment(u, v, 0.62f, 0.78f, 0.36f, 0.5f) < 0.075f;
       }},
  };
}

// Icons stretched over buttons and panels keep their rounded corners: a quarter of the image in
// from each edge (the corner's radius and its soft edge) does not stretch.
std::pair<std::string, std::string> SpriteBorder(const std::string& name) {
  if (name == "panel") return {"sprite-border", "32 32 32 32"};
  return {};
}

uint8_t Byte(float c) {
  return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, c)) * 255.0f));
}

uint32_t Crc32(const unsigned char* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void PutBigEndian(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(v >> shift));
}

// `text`, when given, is kept as "keyword\0value" in a tEXt chunk ahead of the pixels: how the
// game is to draw the image (a sprite's border).
bool WritePng(const std::filesystem::path& file, int size,
              const std::function<void(int x, int y, uint8_t* rgba)>& pixel,
              const std::pair<std::string, std::string>& text = {}) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixel(x, y, &pixels[(static_cast<size_t>(y) * size + x) * 4]);
  std::vector<unsigned char> bytes;
  auto append = [](void* context, void* data, int n) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data),
                static_cast<unsigned char*>(data) + n);
  };
  if (stbi_write_png_to_func(append, &bytes, size, size, 4, pixels.data(), size * 4) == 0)
    return false;
  if (!text.first.empty()) {
    // After the signature (8 bytes) and the header chunk (25).
    constexpr size_t kAfterHeader = 33;
    std::vector<unsigned char> chunk;
    std::string body = text.first + '\0' + text.second;
    PutBigEndian(chunk, static_cast<uint32_t>(body.size()));
    chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
    chunk.insert(chunk.end(), body.begin(), body.end());
    PutBigEndian(chunk, Crc32(chunk.data() + 4, chunk.size() - 4) ^ 0xFFFFFFFFu);
    bytes.insert(bytes.begin() + kAfterHeader, chunk.begin(), chunk.end());
  }
  FILE* f = std::fopen(file.string().c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// The app's icon: boxes tumbling into the hole, on the loading screen's blue.
struct Sprite {
  float cx, cy, half, angle;
  Rgb color;
};

// The colour at (u, v) in [0, 1), v up, of the artwork scaled by `art` about the centre, and
// whether the point is inside the icon's shape (a rounded square when `rounded`, else all).
Rgb AppIcon(float u, float v, float art, bool rounded, bool& inside) {
  inside = !rounded || RoundedBox(u, v, 0.5f, 0.18f);
  const Rgb loading{0.16f, 0.20f, 0.32f};
  Rgb c = Mix(loading, Rgb{0.24f, 0.30f, 0.46f}, v);
  // Into the artwork's frame.
  float x = (u - 0.5f) / art + 0.5f, y = (v - 0.5f) / art + 0.5f;
  // The hole, seen at a slant: an ellipse with a green rim and a dark, ringed inside.
  float ex = (x - 0.5f) / 0.34f, ey = (y - 0.33f) / 0.14f;
  float e = Length(ex, ey);
  if (e < 1.18f) c = Rgb{0.22f, 0.74f, 0.42f};
  if (e < 1.0f)
    c = Mix(Rgb{0.03f, 0.03f, 0.05f}, Rgb{0.12f, 0.13f, 0.18f},
            0.5f + 0.5f * std::cos(e * 9.0f) * e);
  const Sprite boxes[] = {
      {0.39f, 0.70f, 0.10f, 0.35f, {0.98f, 0.62f, 0.22f}},
      {0.63f, 0.58f, 0.085f, -0.30f, {0.98f, 0.84f, 0.30f}},
      // Half into the hole: only its top shows above the rim's back edge.
      {0.50f, 0.40f, 0.08f, 0.15f, {0.90f, 0.36f, 0.40f}},
  };
  for (const Sprite& b : boxes) {
    float dx = x - b.cx, dy = y - b.cy;
    float lx = dx * std::cos(b.angle) + dy * std::sin(b.angle);
    float ly = -dx * std::sin(b.angle) + dy * std::cos(b.angle);
    float edge = std::fmax(std::fabs(lx), std::fabs(ly));
    if (edge >= b.half) continue;
    if (&b == &boxes[2] && e < 1.0f && y < 0.33f) continue;  // sunk in the hole
    // A darker frame and a lighter top half, so the box reads as a solid.
    c = edge > b.half * 0.82f ? Mix(b.color, Rgb{0, 0, 0}, 0.35f)
                              : Mix(b.color, Rgb{1, 1, 1}, ly > 0 ? 0.18f : 0.0f);
  }
  return c;
}

bool WriteAppIcons(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  struct Icon {
    const char* name;
    int size;
    float art;  // a maskable icon keeps its picture in the middle 80 %, which every mask shows
    bool rounded;
  } icons[] = {
      {"icon-192.png", 192, 1.0f, true},
      {"icon-512.png", 512, 1.0f, true},
      {"icon-maskable-512.png", 512, 0.76f, false},
      {"apple-touch-icon.png", 180, 0.9f, false},
  };
  for (const Icon& icon : icons) {
    constexpr int kSamples = 4;
    bool ok = WritePng(dir / icon.name, icon.size, [&](int px, int py, uint8_t* p) {
      float r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          float u = (px + (sx + 0.5f) / kSamples) / icon.size;
          float v = 1.0f - (py + (sy + 0.5f) / kSamples) / icon.size;
          bool inside = false;
          Rgb c = AppIcon(u, v, icon.art, icon.rounded, inside);
          if (!inside) continue;
          r += c.r;
          g += c.g;
          b += c.b;
          ++covered;
        }
      float n = covered > 0 ? static_cast<float>(covered) : 1.0f;
      p[0] = Byte(r / n);
      p[1] = Byte(g / n);
      p[2] = Byte(b / n);
      p[3] = Byte(static_cast<float>(covered) / (kSamples * kSamples));
    });
    if (!ok) {
      std::fprintf(stderr, "quillmoor-make-textures: cannot write into %s\n", dir.string().c_str());
      return false;
    }
  }
  std::printf("%zu app icons in %s\n", std::size(icons), dir.string().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--app-icons") return WriteAppIcons(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmoor-make-textures OUT_DIR | --app-icons OUT_DIR\n");
    return 2;
  }
  std::filesystem::path dir = std::filesystem::path(argv[1]) / "skins";
  std::filesystem::create_directories(dir);
  int written = 0;
  for (const Skin& skin : Skins()) {
    constexpr int kTexture = 64;
    bool ok =
        WritePng(dir / (std::string(skin.id) + ".png"), kTexture, [&](int x, int y, uint8_t* p) {
          Rgb c = skin.pattern((x + 0.5f) / kTexture, (y + 0.5f) / kTexture);
          p[0] = Byte(c.r);
          p[1] = Byte(c.g);
          p[2] = Byte(c.b);
          p[3] = 255;
        });
    // The store's picture: the skin on a disc with a dark rim, clear around it.
    constexpr int kIcon = 96;
    ok = ok &&
         WritePng(dir / (std::string(skin.id) + "_icon.png"), kIcon, [&](int x, int y, uint8_t* p) {
           float u = (x + 0.5f) / kIcon, v = (y + 0.5f) / kIcon;
           float r = Radius(u, v);
           Rgb c = r > 0.86f ? Rgb{0.05f, 0.05f, 0.07f} : skin.pattern(u, v);
           // Soft edge over one pixel.
           float alpha = std::fmin(1.0f, std::fmax(0.0f, (0.98f - r) * kIcon * 0.5f));
           p[0] = Byte(c.r);
           p[1] = Byte(c.g);
           p[2] = Byte(c.b);
           p[3] = Byte(alpha);
         });
    if (!ok) {
      std::fprintf(stderr, "quillmoor-make-textures: cannot write into %s\n", dir.string().c_str());
      return 1;
    }
    written += 2;
  }
  std::filesystem::path ui = std::filesystem::path(argv[1]) / "ui";
  std::filesystem::create_directories(ui);
  std::vector<std::pair<const char*, Shape>> icons = Icons();
  for (auto& icon : RoomIcons()) icons.push_back(std::move(icon));
  for (const auto& icon : icons) {
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    const char* name = icon.first;
    const Shape& shape = icon.second;
    constexpr int kIcon = 128, kSamples = 4;
    // White, with the shape's coverage as alpha: images tint it.
    bool ok = WritePng(
        ui / (std::string(name) + ".png"), kIcon,
        [&](int x, int y, uint8_t* p) {
          int inside = 0;
          for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx) {
              float u = (x + (sx + 0.5f) / kSamples) / kIcon;
              float v = 1.0f - (y + (sy + 0.5f) / kSamples) / kIcon;
              if (shape(u, v)) ++inside;
            }
          p[0] = p[1] = p[2] = 255;
          p[3] = Byte(static_cast<float>(inside) / (kSamples * kSamples));
        },
        SpriteBorder(name));
    if (!ok) {
      std::fprintf(stderr, "quillmoor-make-textures: cannot write into %s\n", ui.string().c_str());
      return 1;
    }
    ++written;
  }
  // The game-ending box's face: a dark disc with an exclamation mark on white, which the
  // box's material tints, so the mark reads at a glance on every face.
  std::filesystem::path boxes = std::filesystem::path(argv[1]) / "boxes";
  std::filesystem::create_directories(boxes);
  {
    constexpr int kFace = 64, kSamples = 4;
    auto mark = [](float u, float v) {
      float du = u - 0.5f, dv = v - 0.5f;
      if (du * du + dv * dv > 0.36f * 0.36f) return 1.0f;
      bool bar = std::fabs(du) < 0.055f && dv > -0.08f && dv < 0.24f;
      bool dot = du * du + (dv + 0.19f) * (dv + 0.19f) < 0.06f * 0.06f;
      return bar || dot ? 1.0f : 0.12f;
    };
    bool ok = WritePng(boxes / "danger.png", kFace, [&](int x, int y, uint8_t* p) {
      float sum = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          sum += mark((x + (sx + 0.5f) / kSamples) / kFace,
                      1.0f - (y + (sy + 0.5f) / kSamples) / kFace);
      p[0] = p[1] = p[2] = Byte(sum / (kSamples * kSamples));
      p[3] = 255;
    });
    if (!ok) {
      std::fprintf(stderr, "quillmoor-make-textures: cannot write into %s\n",
                   boxes.string().c_str());
      return 1;
    }
    ++written;
  }
  std::printf("%d pictures in %s\n", written, argv[1]);
  return 0;
}
