#include "game/gameplay/GameplayPraiseText.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "game/gameplay/PraiseController.h"

void GameplayPraiseText::Awake() {
  PraiseController::Praise.Join<&GameplayPraiseText::PraiseController_Praise>(this);
}

void GameplayPraiseText::PraiseController_Praise() {
  if (engine::Text* t = text.get()) {
    // Empty lists leave the text as it stands.
    if (!randomPhrases.empty())
      t->text = randomPhrases[static_cast<size_t>(
          engine::Random::Range(0, static_cast<int>(randomPhrases.size())))];
    if (!colors.empty())
      t->color =
          colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
  }
  if (engine::Animator* a = anim.get()) a->SetTrigger("play");
}

ENGINE_REGISTER_TYPE_WITH(GameplayPraiseText, "GameplayPraiseText",
                          [](engine::TypeBuilder<GameplayPraiseText>& t) {
                            t.Field("text", &GameplayPraiseText::text)
                                .Field("anim", &GameplayPraiseText::anim)
                                .Field("randomPhrases", &GameplayPraiseText::randomPhrases)
                                .Field("colors", &GameplayPraiseText::colors);
                          });
