// Content descriptions of the platform stand-ins' values.

#include "engine/content/TypeBuilder.h"
#include "engine/sdk/HapticKind.h"

namespace engine::sdk {

ENGINE_REGISTER_ENUM(HapticKind, "HapticKind",
                     {{"Selection", HapticKind::Selection},
                      {"Success", HapticKind::Success},
                      {"Warning", HapticKind::Warning},
                      {"Failure", HapticKind::Failure},
                      {"LightImpact", HapticKind::LightImpact},
                      {"MediumImpact", HapticKind::MediumImpact},
                      {"HeavyImpact", HapticKind::HeavyImpact},
                      {"None", HapticKind::None}});

}  // namespace engine::sdk
