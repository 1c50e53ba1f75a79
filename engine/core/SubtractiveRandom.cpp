#include "engine/core/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>

namespace engine {

namespace {
constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kMSeed = 161803398;

// The generator's sequences are defined with 32-bit wrap-around, which a seed beyond kMSeed
// (a level number near the top of the range) reaches.
int32_t Minus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
  int32_t subtraction = (seed == std::numeric_limits<int32_t>::min()) ? kMBig : std::abs(seed);
  int32_t mj = Minus(kMSeed, subtraction);
  seedArray_[0] = 0;
  seedArray_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = Minus(mj, mk);
    if (mk < 0) mk += kMBig;
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      seedArray_[i] = Minus(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] += kMBig;
    }
  }
}

int32_t SubtractiveRandom::InternalSample() {
  if (++inext_ >= 56) inext_ = 1;
  if (++inextp_ >= 56) inextp_ = 1;
  int32_t ret = Minus(seedArray_[inext_], seedArray_[inextp_]);
  if (ret == kMBig) --ret;
  if (ret < 0) ret += kMBig;
  seedArray_[inext_] = ret;
  return ret;
}

double SubtractiveRandom::Sample() {
  return InternalSample() * (1.0 / kMBig);
}

double SubtractiveRandom::SampleForLargeRange() {
  int32_t result = InternalSample();
  bool negative = InternalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  d += (kMBig - 1);
  d /= 2.0 * static_cast<uint32_t>(kMBig) - 1;
  return d;
}

int32_t SubtractiveRandom::Next() {
  return InternalSample();
}

int32_t SubtractiveRandom::Next(int32_t maxExclusive) {
  if (maxExclusive <= 0) return 0;
  return static_cast<int32_t>(Sample() * maxExclusive);
}

int32_t SubtractiveRandom::Next(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  int64_t range = static_cast<int64_t>(maxExclusive) - minInclusive;
  if (range <= kMBig)
    return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minInclusive;
  return static_cast<int32_t>(
      static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minInclusive);
}

double SubtractiveRandom::NextDouble() {
  return Sample();
}

}  // namespace engine
