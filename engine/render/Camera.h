#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Looks along its object's local +Z with local +Y up and local +X to the right of the screen.
// A camera turned by Euler(90, 0, 0) looks straight down with world +X to the right and
// world +Z up the screen.
//
// Screen points are in pixels of the whole screen (Screen::width x Screen::height) with the
// origin at the bottom-left corner and y growing upwards; their z is the distance in front of
// the camera along its forward axis, in world units. The camera draws into the view area
// (SafeArea::ViewArea), which on a screen wider than the game allows is a centred part of it.
class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Depth, Nothing };

  Camera();
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  // Cameras draw in increasing depth; the lowest-depth active camera is the main one.
  float depth = 0.0f;
  // Layers drawn: bit `1 << layer`.
  uint32_t cullingMask = 0xFFFFFFFFu;

  // The active, enabled camera of the lowest depth (the earliest created on a tie), or null.
  static Camera* main();
  // Every active, enabled camera in drawing order.
  static std::vector<Camera*> allActive();
  // The same into `out` (cleared first): nothing allocated once it has grown.
  static void AllActive(std::vector<Camera*>& out);

  float aspect() const;
  // The part of the screen the camera draws into, in screen pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // World to the GL eye space (looking down -Z); mirrors the camera's local Z so that screen
  // right is local +X in our right-handed world.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The ray from the near plane through a screen point.
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ScreenPointToRay(Vector3 screen) const {
    return ScreenPointToRay(Vector2{screen.x, screen.y});
  }

 private:
  // Half extents of the view at unit distance (perspective) or in world units (orthographic).
  Vector2 halfExtent() const;
};

}  // namespace engine
