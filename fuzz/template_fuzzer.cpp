// Object templates from hostile JSON: a template that loads is checked in full, so building
// it must work too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/content/ContentErrors.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "fuzz/support/FuzzContentRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzContentRoot& root = FuzzContentRoot::Get();
  root.Write("templates", ".json", data, size);
  engine::ContentErrors errors, problems;
  auto loaded = engine::Resources::LoadTemplate(FuzzContentRoot::kPath, errors, problems);
  if (loaded && loaded->Instantiate() == nullptr) {
    std::fprintf(stderr, "a template that loaded did not build\n");
    std::abort();
  }
  FuzzContentRoot::Reset();
  return 0;
}
