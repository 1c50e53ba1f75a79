#include "app/FreshWorld.h"

#include "engine/core/StaticReset.h"

void FreshWorld::Reset() {
  engine::StaticReset::RunAll();
}
