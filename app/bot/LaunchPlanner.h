#pragma once

#include "app/bot/FieldSnapshot.h"
#include "app/bot/HoleSimulator.h"
#include "engine/core/Vector2.h"

// Chooses the bot's next launch: it predicts many launches (directions and strengths) with the
// hole simulator and takes the one whose path collects most boxes without coming near a
// game-ending box; bounces are part of the prediction, so it banks off walls where no straight
// path exists. A launch that collects nothing is judged by how far, round the walls, it leaves
// the hole from the nearest box. Keys and stars add their worth to a path that keeps the full
// margin from every game-ending box, never to one that comes closer.
class LaunchPlanner {
 public:
  struct Tuning {
    HoleSimulator::Tuning hole;
    float maxLaunch = 4.0f;         // the launch input's cap
    float captureRadius = 0.65f;    // a box this near the hole's centre drops in
    float sureSpeed = 7.0f;         // at most this fast over a box, it surely drops in
    float hazardRadius = 1.35f;     // never this near a game-ending box
    float restHazardRadius = 2.0f;  // nor comes to rest this near one
    int directions = 72;
    // What taking a key and a star is worth, in boxes: a key more than any one box.
    float keyWorth = 3.0f;
    float starWorth = 1.5f;
  };
  struct Choice {
    engine::Vector2 launch;
    float expected = 0.0f;  // boxes the path is predicted to collect
    float bonus = 0.0f;     // the worth of the keys and stars it is predicted to take
    bool safe = false;      // keeps clear of every game-ending box
  };

  LaunchPlanner() = default;
  explicit LaunchPlanner(Tuning tuning) : tuning_(tuning) {}

  // `turn`, in [0, 1), shifts the fan of directions by part of its spacing, so that runs with
  // different seeds try different launches.
  Choice Choose(const FieldSnapshot& field, engine::Vector2 hole, float turn = 0.0f) const;
  const Tuning& tuning() const { return tuning_; }

 private:
  Tuning tuning_;
};
