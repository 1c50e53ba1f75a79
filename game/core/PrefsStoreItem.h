#pragma once

#include <cstdint>
#include <string>

// The stored lock state and video count of one hole skin; every read goes to the store.
class PrefsStoreItem {
 public:
  static constexpr const char* LockedKey = "Locked";
  static constexpr const char* VideoCountKey = "VideoAdsCount";

  // Creates the skin's entries on first use: id = 1, locked as authored (locked anyway for a
  // video skin, one with videoAdsCount > 0), no videos watched. Takes the skin's authored values
  // rather than the skin so the stored values sit below the catalogue. Entries found without
  // their marker are kept, and the marker written again.
  PrefsStoreItem(std::string id, bool authoredLocked, int32_t videoAdsCount);

  bool IsLocked() const;
  // Not saved here: the next save of any other value makes it permanent.
  void SetIsLocked(bool locked);
  int32_t GetVideoCount() const;
  // Not saved here either.
  void SetVideoCount(int32_t value);

 private:
  std::string _key;
};
