// The image decoder compiled into the fuzzers, so the fuzzer sees its branches and the
// sanitizers its memory; these definitions take the place of the shared library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
