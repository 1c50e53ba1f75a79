#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/skins/HoleSettings.h"
#include "game/ui/store/StoreItemComponent.h"

namespace Quillmoor {

// The video button on a video skin's tile: each rewarded video counts towards the skin, and
// the last one unlocks it for its price.
class VideoAdsComponentButton : public engine::Component {
 public:
  VideoAdsComponentButton() { receivesFrameCalls_ = false; }

  engine::Ref<StoreItemComponent> _storeItemComponent;
  engine::Ref<engine::Text> _videoCount;

  void OnEnable() override;
  void OnClicked();

 private:
  // Shows the videos watched of the videos needed.
  void Refresh();
  // The reward of one video for `skin`; the tile unlocks with the last one.
  static void Rewarded(std::shared_ptr<HoleSettings> skin,
                       engine::Ref<VideoAdsComponentButton> button);
};

}  // namespace Quillmoor
