#include "game/devtools/FpsCounter.h"

#include <cmath>
#include <limits>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Time.h"

void FpsCounter::Update() {
  const float d = engine::Time::unscaledDeltaTime;
  framesLong.push_back(d);
  while (static_cast<int64_t>(framesLong.size()) > framesBufferLong) framesLong.pop_front();
  framesShort.push_back(d);
  while (static_cast<int64_t>(framesShort.size()) > framesBufferShort) framesShort.pop_front();
  if (updatesLeft > 0) {
    --updatesLeft;
    return;
  }
  if (counter) counter->text = Format(Rate(framesShort)) + "(" + Format(Rate(framesLong)) + ")";
  updatesLeft = updateEvery - 1;
}

double FpsCounter::Rate(const std::deque<float>& frames) {
  double sum = 0.0;
  for (float f : frames) sum += f;
  // Frames that took no time have no rate to show.
  if (!(sum > 0.0)) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(frames.size()) / sum;
}

std::string FpsCounter::Format(double framesPerSecond) {
  if (!std::isfinite(framesPerSecond) || framesPerSecond < 0.5) return {};
  return std::to_string(static_cast<int64_t>(std::llround(framesPerSecond)));
}

ENGINE_REGISTER_TYPE_WITH(FpsCounter, "FpsCounter", [](engine::TypeBuilder<FpsCounter>& t) {
  t.Field("framesBufferLong", &FpsCounter::framesBufferLong);
  t.Field("framesBufferShort", &FpsCounter::framesBufferShort);
  t.Field("updateEvery", &FpsCounter::updateEvery);
  t.Field("counter", &FpsCounter::counter);
});
