#include "game/gameplay/StarBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/BoxBehaviour.h"

void StarBehaviour::Start() {
  if (BoxBehaviour* b = box.get()) b->BoxFell.Join<&StarBehaviour::Box_BoxFell>(this);
}

void StarBehaviour::Box_BoxFell(BoxBehaviour* const& /*box*/) {
  PlayerInfoPrefs::Stars().Add(1);
}

ENGINE_REGISTER_TYPE_WITH(StarBehaviour, "StarBehaviour",
                          [](engine::TypeBuilder<StarBehaviour>& t) {
                            t.Field("box", &StarBehaviour::box);
                          });
