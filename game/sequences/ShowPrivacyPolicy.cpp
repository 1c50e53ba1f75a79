#include "game/sequences/ShowPrivacyPolicy.h"

#include <functional>

#include "engine/core/Log.h"
#include "game/core/PlayerInfoPrefs.h"

namespace Quillmoor {

bool ShowPrivacyPolicy::Accepted() {
  return PlayerInfoPrefs::PrivacyPolicy().Value() == 1;
}

void ShowPrivacyPolicy::Init() {
  if (Accepted()) return;
  if (_privacyPolicy) {
    _privacyPolicy->Show();
  } else {
    engine::Log::Error("ShowPrivacyPolicy: no privacy policy component");
  }
}

engine::Routine ShowPrivacyPolicy::Do() {
  if (Accepted()) {
    co_await engine::NextFrame();
    co_return;
  }
  std::function<bool()> accepted = &ShowPrivacyPolicy::Accepted;
  co_await engine::Until(accepted);
}

void ShowPrivacyPolicy::Describe(engine::TypeBuilder<ShowPrivacyPolicy>& t) {
  t.Implements<ISequence>().Field("_privacyPolicy", &ShowPrivacyPolicy::_privacyPolicy);
}
ENGINE_REGISTER_TYPE(ShowPrivacyPolicy, "ShowPrivacyPolicy");

}  // namespace Quillmoor
