#include "game/core/PrefsIntArray.h"

#include "engine/content/JsonSerializer.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

void PrefsIntArray::ArrayWrapper::Describe(engine::TypeBuilder<ArrayWrapper>& t) {
  t.Field("array", &ArrayWrapper::array);
}
ENGINE_REGISTER_TYPE(PrefsIntArray::ArrayWrapper, "PrefsIntArray.ArrayWrapper");

PrefsIntArray::PrefsIntArray(std::string key_) : key(std::move(key_)) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (!store.HasKey(key)) return;
  std::string text = store.GetString(key);
  ArrayWrapper wrapper;
  std::string error;
  if (engine::JsonSerializer::FromJson(text, wrapper, error)) {
    valueCached = std::move(wrapper.array);
  } else {
    engine::Log::Warning("stored array under " + key + " is not readable and counts as empty (" +
                         error + "): " + text.substr(0, 40));
  }
}

std::string PrefsIntArray::ToJson(const std::vector<int32_t>& value) {
  ArrayWrapper wrapper{value};
  return engine::JsonSerializer::ToJson(wrapper);
}

void PrefsIntArray::SetValue(std::vector<int32_t> value) {
  valueCached = std::move(value);
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  store.SetString(key, ToJson(valueCached));
  store.Save();
  Changed.Raise(valueCached);
}
