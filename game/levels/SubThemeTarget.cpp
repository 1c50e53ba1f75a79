#include "game/levels/SubThemeTarget.h"

#include "engine/data/TypeBuilder.h"

ENGINE_REGISTER_TYPE_WITH(SubThemeTarget, "SubThemeTarget",
                          [](engine::TypeBuilder<SubThemeTarget>& t) {
                            t.Field("target", &SubThemeTarget::target).NotCreatable();
                          });
