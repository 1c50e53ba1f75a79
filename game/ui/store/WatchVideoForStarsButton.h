#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsAdapter.h"

namespace Quillmoor {

// Stars for a rewarded video.
class WatchVideoForStarsButton : public engine::Component {
 public:
  WatchVideoForStarsButton() { receivesFrameCalls_ = false; }

  int32_t _starAmount = 100;
  engine::Ref<engine::Text> _text;
  AnalyticsAdapter::AdPlacement _adPlacement = AnalyticsAdapter::AdPlacement::ShopGetStars;

  void OnEnable() override;
  void OnClicked();
};

}  // namespace Quillmoor
