#include "game/ui/store/VideoAdsComponentButton.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/services/Advertising.h"
#include "game/services/AnalyticsAdapter.h"

namespace Quillmoor {

void VideoAdsComponentButton::OnEnable() {
  Refresh();
}

void VideoAdsComponentButton::Refresh() {
  if (!_videoCount || !_storeItemComponent || !_storeItemComponent->Settings()) return;
  const HoleSettings& skin = *_storeItemComponent->Settings();
  _videoCount->text = std::to_string(PlayerInfoPrefs::StoreItem(skin).GetVideoCount()) + "/" +
                      std::to_string(skin.VideoAdsCount());
}

void VideoAdsComponentButton::OnClicked() {
  std::shared_ptr<HoleSettings> skin =
      _storeItemComponent ? _storeItemComponent->Settings() : nullptr;
  if (!skin) {
    engine::Log::Error("VideoAdsComponentButton: no skin on " + name());
    return;
  }
  if (auto* ads = Modules::Advertising::Advertising::Instance()) {
    engine::Ref<VideoAdsComponentButton> self(this);
    ads->ShowRewardedVideo([skin, self] { Rewarded(skin, self); });
  } else {
    engine::Log::Error("VideoAdsComponentButton: no ad module is running");
  }
  AnalyticsAdapter::LogEventRewardedShowed(AnalyticsAdapter::AdPlacement::ShopUnlockSkin);
}

void VideoAdsComponentButton::Rewarded(std::shared_ptr<HoleSettings> skin,
                                       engine::Ref<VideoAdsComponentButton> button) {
  PrefsStoreItem state = PlayerInfoPrefs::StoreItem(*skin);
  // A second reward for a skin already won counts for nothing.
  if (!state.IsLocked()) return;
  int32_t watched = state.GetVideoCount() + 1;
  state.SetVideoCount(watched);
  // The video counts even when the store closed before its reward came.
  StoreItemComponent* tile = button ? button->_storeItemComponent.get() : nullptr;
  if (button) button->Refresh();
  if (watched < skin->VideoAdsCount()) {
    engine::KeyValueStore::Current().Save();
    return;
  }
  state.SetIsLocked(false);
  if (tile) {
    tile->Unlock();
  } else {
    StoreItemComponent::UnlockSkin(*skin);
  }
}

ENGINE_REGISTER_TYPE_WITH(VideoAdsComponentButton, "VideoAdsComponentButton",
                          [](engine::TypeBuilder<VideoAdsComponentButton>& t) {
                            t.Field("_storeItemComponent",
                                    &VideoAdsComponentButton::_storeItemComponent)
                                .Field("_videoCount", &VideoAdsComponentButton::_videoCount)
                                .Method("OnClicked", &VideoAdsComponentButton::OnClicked);
                          });

}  // namespace Quillmoor
