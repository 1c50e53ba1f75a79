// Scenes from hostile JSON, built unseen as the validator builds them.
#include <cstddef>
#include <cstdint>

#include "engine/content/ContentErrors.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/support/FuzzContentRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzContentRoot& root = FuzzContentRoot::Get();
  root.Write("scenes", ".json", data, size);
  engine::ContentErrors errors, problems;
  engine::SceneLoader::Check(FuzzContentRoot::kPath, errors, problems);
  FuzzContentRoot::Reset();
  return 0;
}
