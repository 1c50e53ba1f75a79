#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class GameLocation;
namespace engine {
class Mesh;
}

// The dressing piece of one location whose floor, with the opening in it, follows the hole
// while that location is played. Once another location starts, the floor goes back under its
// own field and closes its opening: a stage the camera glides away from keeps its floor.
class FieldShape : public engine::Component {
 public:
  // Where a floor rests, under its field shape, while another location is played.
  static constexpr engine::Vector3 kParkedFloor{0.0f, 0.0f, 0.0f};

  engine::Ref<engine::Transform> floor;

  // Joins the location starts; the floor of the current location follows the hole at once.
  void InitOnce(std::function<engine::Vector3()> holePositionGetter,
                GameLocation* correspondingLocation, bool currentLocation);
  // Makes the floor follow the hole from now on.
  void Follow();
  bool Active() const { return active; }
  // Whether the floor shows its opening; a resting floor is whole.
  bool FloorOpen() const { return !whole_; }
  GameLocation* CorrespondingLocation() const { return correspondingLocation.get(); }

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void GameEvents_LocationStarted(GameLocation* const& location);
  // Swaps the floor's mesh between its own (with the opening) and a whole plate of its size.
  void OpenFloor(bool open);

  std::function<engine::Vector3()> holePos;
  bool active = false;
  engine::Ref<GameLocation> correspondingLocation;
  // The floor's own mesh while a whole plate stands in for it.
  std::shared_ptr<engine::Mesh> openFloor_;
  bool whole_ = false;
};
