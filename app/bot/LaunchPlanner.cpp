/*
 * Runs a whole launch search in one call, with a work budget large enough to reach the choice.
 */
#include "app/bot/LaunchPlanner.h"

#include <limits>

#include "app/bot/LaunchSearch.h"

LaunchPlanner::Choice LaunchPlanner::Choose(const FieldSnapshot& field, engine::Vector2 hole,
                                            float turn) const {
  LaunchSearch search(tuning_, field, hole, turn);
  search.Step(std::numeric_limits<long>::max());
  return search.choice();
}
