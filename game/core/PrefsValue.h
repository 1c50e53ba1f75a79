#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"

// A stored 32-bit integer with its value in memory and a changed event.
class PrefsValue {
 public:
  // The stored integer, 0 when the key is missing. A text stored under the key reads as the
  // whole number it spells, else as the value for a missing key, with a warning, and the
  // integer is stored in its place.
  explicit PrefsValue(std::string key);
  // The stored integer, or `valueIfNone` when the key is missing.
  PrefsValue(std::string key, int32_t valueIfNone);
  // The same for a value that only makes sense within [min, max]: a stored value outside reads
  // as the nearest bound, with a warning, and writes and Add stay within (Add saturates).
  PrefsValue(std::string key, int32_t valueIfNone, int32_t min, int32_t max);
  PrefsValue(const PrefsValue&) = delete;
  PrefsValue& operator=(const PrefsValue&) = delete;

  int32_t Value() const { return valueCached; }
  // A new value is stored, saved and announced; the same value changes nothing.
  void SetValue(int32_t value);
  // Adds with 32-bit wrap-around, as a signed 32-bit addition does, unless the value has bounds.
  void Add(int32_t value);

  engine::Event<int32_t> Changed;
  const std::string key;

 private:
  void Load(int32_t valueIfNone);

  int32_t valueCached = 0;
  bool bounded_ = false;
  int32_t min_ = 0;
  int32_t max_ = 0;
};
