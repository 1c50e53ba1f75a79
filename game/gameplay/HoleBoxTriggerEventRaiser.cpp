#include "game/gameplay/HoleBoxTriggerEventRaiser.h"

#include "engine/content/TypeBuilder.h"

ENGINE_REGISTER_TYPE_WITH(HoleBoxTriggerEventRaiser, "HoleBoxTriggerEventRaiser", nullptr);
