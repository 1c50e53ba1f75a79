#include "game/core/PrefsStoreItem.h"

#include <utility>

#include "engine/store/KeyValueStore.h"

PrefsStoreItem::PrefsStoreItem(std::string id, bool authoredLocked, int32_t videoAdsCount)
    : _key(std::move(id)) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (store.HasKey(_key)) return;
  if (store.HasKey(_key + LockedKey) || store.HasKey(_key + VideoCountKey)) {
    // The marker alone is lost (the store dropped an unreadable value, with a warning): the
    // entries are the skin's, and seeding them again would lock a skin the player owns.
    store.SetInt(_key, 1);
    store.Save();
    return;
  }
  store.SetInt(_key, 1);
  store.SetInt(_key + LockedKey, authoredLocked ? 1 : 0);
  store.SetInt(_key + VideoCountKey, 0);
  if (videoAdsCount > 0 && !authoredLocked) store.SetInt(_key + LockedKey, 1);
  store.Save();
}

bool PrefsStoreItem::IsLocked() const {
  return engine::KeyValueStore::Current().GetInt(_key + LockedKey) == 1;
}

void PrefsStoreItem::SetIsLocked(bool locked) {
  engine::KeyValueStore::Current().SetInt(_key + LockedKey, locked ? 1 : 0);
}

int32_t PrefsStoreItem::GetVideoCount() const {
  return engine::KeyValueStore::Current().GetInt(_key + VideoCountKey);
}

void PrefsStoreItem::SetVideoCount(int32_t value) {
  engine::KeyValueStore::Current().SetInt(_key + VideoCountKey, value);
}
