#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class PrefsValue;

namespace DevTools {

// "Stars: N" after every change of the stored stars while enabled.
class StarsCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StarsChanged(const int32_t& value);

  PrefsValue* _stars = nullptr;
};

}  // namespace DevTools
