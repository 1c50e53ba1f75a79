#include "game/levels/SubThemeTarget.h"

#include "engine/content/TypeBuilder.h"

ENGINE_REGISTER_TYPE_WITH(SubThemeTarget, "SubThemeTarget",
                          [](engine::TypeBuilder<SubThemeTarget>& t) {
                            t.Field("target", &SubThemeTarget::target).NotCreatable();
                          });
