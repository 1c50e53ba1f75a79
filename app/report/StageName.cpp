/*
 * Strips one trailing "(Clone)" from the name of a stage's object; a name that is nothing but the
 * suffix stays whole.
 */
#include "app/report/StageName.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/GameLocation.h"

std::string StageName(const GameLocation& location) {
  std::string name = location.gameObject()->name();
  const std::string suffix = "(Clone)";
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.erase(name.size() - suffix.size());
  return name;
}
