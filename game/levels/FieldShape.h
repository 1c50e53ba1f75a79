#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class GameLocation;

// The dressing piece of one location whose floor, with the opening in it, follows the hole
// while that location is played and moves out of the way once another one starts.
class FieldShape : public engine::Component {
 public:
  // Where a floor waits, under its field shape, while another location is played.
  static constexpr engine::Vector3 kParkedFloor{0.0f, 0.0f, -30.0f};

  engine::Ref<engine::Transform> floor;

  // Joins the location starts; the floor of the current location follows the hole at once.
  void InitOnce(std::function<engine::Vector3()> holePositionGetter,
                GameLocation* correspondingLocation, bool currentLocation);
  // Makes the floor follow the hole from now on.
  void Follow() { active = true; }
  bool Active() const { return active; }
  GameLocation* CorrespondingLocation() const { return correspondingLocation.get(); }

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void GameEvents_LocationStarted(GameLocation* const& location);

  std::function<engine::Vector3()> holePos;
  bool active = false;
  engine::Ref<GameLocation> correspondingLocation;
};
