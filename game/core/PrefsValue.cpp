#include "game/core/PrefsValue.h"

#include <algorithm>
#include <charconv>

#include "engine/content/ContentErrors.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// The value stored under `key`, `valueIfNone` when it is missing. A text there, which no write of
// ours leaves, reads as the whole number it spells, else as `valueIfNone`; `problem` then says
// so, for the one warning.
int32_t ReadStored(const std::string& key, int32_t valueIfNone, std::string& problem) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (!store.HasKey(key)) return valueIfNone;
  if (!store.HoldsText(key)) return store.GetInt(key);
  std::string text = store.GetString(key);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
    problem = "is a text";
    return value;
  }
  problem = "is not an integer";
  return valueIfNone;
}

}  // namespace

PrefsValue::PrefsValue(std::string key_) : PrefsValue(std::move(key_), 0) {}

PrefsValue::PrefsValue(std::string key_, int32_t valueIfNone) : key(std::move(key_)) {
  Load(valueIfNone);
}

PrefsValue::PrefsValue(std::string key_, int32_t valueIfNone, int32_t min, int32_t max)
    : key(std::move(key_)), bounded_(true), min_(min), max_(max) {
  Load(valueIfNone);
}

void PrefsValue::Load(int32_t valueIfNone) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  std::string problem;
  int32_t stored = ReadStored(key, valueIfNone, problem);
  int32_t sound = bounded_ ? std::clamp(stored, min_, max_) : stored;
  if (problem.empty() && sound != stored)
    problem = "of " + std::to_string(stored) + " is out of range";
  if (!problem.empty()) {
    if (store.HoldsText(key))
      problem = "'" + engine::ContentError::Excerpt(store.GetString(key), 40) + "' " + problem;
    engine::Log::Warning("stored " + key + " " + problem + " and reads as " +
                         std::to_string(sound));
  }
  SetValue(sound);
  // The integer replaces a text even where the value is 0, which the setter would not write.
  if (store.HoldsText(key)) {
    store.SetInt(key, sound);
    store.Save();
  }
}

void PrefsValue::SetValue(int32_t value) {
  if (bounded_) value = std::clamp(value, min_, max_);
  int32_t old = valueCached;
  valueCached = value;
  if (value == old) return;
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  store.SetInt(key, value);
  store.Save();
  Changed.Raise(value);
}

void PrefsValue::Add(int32_t value) {
  if (bounded_) {
    int64_t sum = static_cast<int64_t>(valueCached) + value;
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(sum, min_, max_)));
    return;
  }
  SetValue(static_cast<int32_t>(static_cast<uint32_t>(valueCached) + static_cast<uint32_t>(value)));
}
