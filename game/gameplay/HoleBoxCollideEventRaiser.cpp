#include "game/gameplay/HoleBoxCollideEventRaiser.h"

#include "engine/content/TypeBuilder.h"

ENGINE_REGISTER_TYPE_WITH(HoleBoxCollideEventRaiser, "HoleBoxCollideEventRaiser", nullptr);
