#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Frames per second over a short and a long window of real frame times, as "58(60)".
class FpsCounter : public engine::Component {
 public:
  int32_t framesBufferLong = 150;
  int32_t framesBufferShort = 5;
  int32_t updateEvery = 3;
  engine::Ref<engine::Text> counter;

  void Update() override;

  // A rate rounded to a whole number; under 0.5 (or not a number) it prints as nothing.
  static std::string Format(double framesPerSecond);

 private:
  static double Rate(const std::deque<float>& frames);

  int32_t updatesLeft = 0;
  std::deque<float> framesLong;
  std::deque<float> framesShort;
};
