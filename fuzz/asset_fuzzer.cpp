// Configuration assets from hostile JSON: one error list, never a crash.
#include <cstddef>
#include <cstdint>

#include "engine/content/ContentErrors.h"
#include "engine/content/Resources.h"
#include "fuzz/support/FuzzContentRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzContentRoot& root = FuzzContentRoot::Get();
  root.Write("assets", ".json", data, size);
  engine::ContentErrors errors, problems;
  engine::Resources::LoadAsset(FuzzContentRoot::kPath, errors, problems);
  FuzzContentRoot::Reset();
  return 0;
}
