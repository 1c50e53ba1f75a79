#include "game/core/PrefsValue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

PrefsValue::PrefsValue(std::string key_) : key(std::move(key_)) {
  SetValue(engine::KeyValueStore::Current().GetInt(key));
}

PrefsValue::PrefsValue(std::string key_, int32_t valueIfNone) : key(std::move(key_)) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  SetValue(store.HasKey(key) ? store.GetInt(key) : valueIfNone);
}

PrefsValue::PrefsValue(std::string key_, int32_t valueIfNone, int32_t min, int32_t max)
    : key(std::move(key_)), bounded_(true), min_(min), max_(max) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  int32_t stored = store.HasKey(key) ? store.GetInt(key) : valueIfNone;
  int32_t sound = std::clamp(stored, min_, max_);
  if (sound != stored)
    engine::Log::Warning("stored " + key + " of " + std::to_string(stored) +
                         " is out of range and reads as " + std::to_string(sound));
  SetValue(sound);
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
