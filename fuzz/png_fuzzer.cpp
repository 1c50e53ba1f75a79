// Textures from hostile image files: an error naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/content/ContentErrors.h"
#include "engine/content/Resources.h"
#include "engine/render/Texture.h"
#include "fuzz/support/FuzzContentRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzContentRoot& root = FuzzContentRoot::Get();
  root.Write("textures", ".png", data, size);
  engine::ContentErrors errors;
  auto texture = std::dynamic_pointer_cast<engine::Texture>(
      engine::Resources::LoadOfKind(FuzzContentRoot::kPath, typeid(engine::Texture), errors));
  bool consistent = texture ? errors.empty() && texture->width() > 0 && texture->height() > 0 &&
                                  texture->pixels().size() ==
                                      static_cast<size_t>(texture->width()) * texture->height() * 4
                            : !errors.empty();
  if (!consistent) {
    std::fprintf(stderr, "a texture load gave an image and errors, or neither\n");
    std::abort();
  }
  FuzzContentRoot::Reset();
  return 0;
}
