#include "game/ui/SaveProblemNotice.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextExcerpt.h"
#include "engine/store/KeyValueStore.h"

namespace Quillmoor {

void SaveProblemNotice::Awake() {
  engine::KeyValueStore::SaveProblemChanged.Join<&SaveProblemNotice::Apply>(this);
  Apply(engine::KeyValueStore::Current().saveProblem());
}

void SaveProblemNotice::Apply(const std::string& problem) {
  const bool show = !problem.empty();
  if (show && text)
    text->text = "PROGRESS CANNOT BE SAVED\n" + engine::TextExcerpt::Of(problem, 120);
  if (gameObject()->activeSelf() != show) gameObject()->SetActive(show);
}

ENGINE_REGISTER_TYPE_WITH(SaveProblemNotice, "SaveProblemNotice",
                          [](engine::TypeBuilder<SaveProblemNotice>& t) {
                            t.Field("text", &SaveProblemNotice::text);
                          });

}  // namespace Quillmoor
