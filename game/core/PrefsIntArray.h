#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"

// A stored array of 32-bit integers, kept as the JSON of an ArrayWrapper: {"array":[4,0,7]}.
class PrefsIntArray {
 public:
  // The record the array is stored through.
  struct ArrayWrapper {
    std::vector<int32_t> array;
    static void Describe(engine::TypeBuilder<ArrayWrapper>& t);
  };

  // The stored array; empty when the key is missing, has no array, or is not valid JSON (then
  // with a warning). Nothing is written.
  explicit PrefsIntArray(std::string key);
  PrefsIntArray(const PrefsIntArray&) = delete;
  PrefsIntArray& operator=(const PrefsIntArray&) = delete;

  // The array held in memory itself.
  const std::vector<int32_t>& Value() const { return valueCached; }
  // Always stored, saved and announced, also when equal to the current array.
  void SetValue(std::vector<int32_t> value);
  // None stores and announces an empty array.
  void SetValue(std::nullopt_t) { SetValue(std::vector<int32_t>()); }

  static std::string ToJson(const std::vector<int32_t>& value);

  engine::Event<std::vector<int32_t>> Changed;
  const std::string key;

 private:
  std::vector<int32_t> valueCached;
};
