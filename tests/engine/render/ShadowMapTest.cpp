#include <gtest/gtest.h>

#include "engine/render/gl/ShadowMap.h"

namespace {

// A phone keeps the full map; smaller views pay for less, bigger ones no more than a phone.
TEST(ShadowMapTest, TheMapIsSizedToTheView) {
  struct Case {
    int width, height, size;
  } cases[] = {{1080, 1920, 1024}, {1920, 1080, 1024}, {540, 960, 512}, {2160, 3840, 1024},
               {320, 480, 256},    {1, 1, 256},        {0, 0, 256},     {1100, 1100, 1024}};
  for (const Case& c : cases)
    EXPECT_EQ(engine::ShadowMap::SizeFor(c.width, c.height), c.size)
        << c.width << " x " << c.height;
}

}  // namespace
