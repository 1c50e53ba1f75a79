#pragma once

#include <cstdint>

namespace Quillmoor {

// What the store needs to offer an item: its price in stars and how it unlocks.
class IStoreItem {
 public:
  virtual ~IStoreItem() = default;
  virtual int32_t Price() const = 0;
  virtual bool IsLocked() const = 0;
  virtual int32_t VideoAdsCount() const = 0;
};

}  // namespace Quillmoor
