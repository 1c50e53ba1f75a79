// Sounds from hostile WAV files: an error naming the file, never a crash, and a sound that loads
// describes samples the file really holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/audio/Sound.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/Resources.h"
#include "fuzz/support/FuzzContentRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzContentRoot& root = FuzzContentRoot::Get();
  root.Write("sounds", ".wav", data, size);
  engine::ContentErrors errors;
  auto sound = std::dynamic_pointer_cast<engine::Sound>(
      engine::Resources::LoadOfKind(FuzzContentRoot::kPath, typeid(engine::Sound), errors));
  bool consistent = sound ? errors.empty() && sound->frames() > 0 &&
                                sound->frames() * static_cast<size_t>(sound->channels()) *
                                        static_cast<size_t>(sound->bitsPerSample() / 8) <=
                                    size
                          : !errors.empty();
  if (!consistent) {
    std::fprintf(stderr, "a sound load gave a sound and errors, neither, or more than the file\n");
    std::abort();
  }
  FuzzContentRoot::Reset();
  return 0;
}
