#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A content folder with one fuzzed file beside the shipped content. Every shipped file is
// linked in, so the fuzzed file can nest templates, assets and textures that exist, and is
// read through the same loaders as the game's own files.
class FuzzContentRoot {
 public:
  // The resource path of the fuzzed file in each folder.
  static constexpr const char* kPath = "fuzz_input";

  // Made on first use, removed at exit; it is the content root from then on.
  static FuzzContentRoot& Get();

  // Replaces <folder>/fuzz_input<extension> with the input.
  void Write(const std::string& folder, const std::string& extension, const uint8_t* data,
             size_t size);

  // Forgets what the last input loaded or built, so every input starts alike.
  static void Reset();

 private:
  FuzzContentRoot();
  ~FuzzContentRoot();

  std::string dir_;
};
