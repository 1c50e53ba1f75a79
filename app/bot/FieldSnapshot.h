#pragma once

#include <vector>

#include "app/bot/HoleSimulator.h"
#include "engine/core/Vector2.h"

class GameLocation;

// What the bot's planner knows of a stage at one moment, on the field plane (world x, z): the
// walls the hole bounces off, the collectable boxes still standing and the game-ending ones.
// Every solid collider the hole collides with counts as a wall, whatever it belongs to, so
// stages with obstacles stay plannable; boxes do not stop the hole and are not walls. Keys and
// stars still to take are bonuses: worth going for, never needed to clear the stage.
struct FieldSnapshot {
  struct Bonus {
    engine::Vector2 at;
    bool key = false;  // else a star
  };
  std::vector<HoleSimulator::Rect> rects;
  std::vector<HoleSimulator::Disc> discs;
  std::vector<engine::Vector2> collectables;
  std::vector<engine::Vector2> hazards;
  std::vector<Bonus> bonuses;
  // Everything above lies within these corners.
  engine::Vector2 min;
  engine::Vector2 max;

  static FieldSnapshot Of(const GameLocation& location, int holeLayer);
  // A simulator of the hole among this snapshot's walls.
  HoleSimulator Simulator(HoleSimulator::Tuning tuning) const;
  // Grows the corners to hold `p`.
  void Include(engine::Vector2 p);
};
