#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/desktop/LocalHaptics.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/RecordingHaptics.h"

using namespace engine;
using namespace engine::sdk;

TEST(HapticKindTest, StoredValuesAndNames) {
  struct Case {
    int32_t stored;
    const char* name;
  };
  const Case cases[] = {{0, "Selection"},   {1, "Success"},      {2, "Warning"},     {3, "Failure"},
                        {4, "LightImpact"}, {5, "MediumImpact"}, {6, "HeavyImpact"}, {7, "None"}};
  for (const Case& c : cases) {
    auto kind = static_cast<HapticKind>(c.stored);
    EXPECT_EQ(HapticKindName(kind), c.name);
    EXPECT_EQ(ParseHapticKind(c.name), kind);
  }
  EXPECT_EQ(HapticKindName(static_cast<HapticKind>(8)), "unknown");
  EXPECT_FALSE(ParseHapticKind("mediumimpact").has_value());
}

TEST(LocalHapticsTest, WithoutAControllerEachHapticIsLogged) {
  // Both forms must work on a machine with no controller and no video: the one that starts
  // SDL's controller subsystem and the one that never touches SDL.
  for (bool useControllers : {false, true}) {
    SCOPED_TRACE(useControllers);
    LocalHaptics haptics(useControllers);
    LogCapture log;
    haptics.Play(HapticKind::HeavyImpact);
    haptics.Play(HapticKind::None);
    haptics.Play(static_cast<HapticKind>(42));
    EXPECT_TRUE(log.Contains("haptic: HeavyImpact"));
    EXPECT_FALSE(log.Contains("haptic: None")) << "none plays nothing";
    EXPECT_TRUE(log.Contains("unknown haptic kind 42"));
  }
}

TEST(HapticsTest, TheInstalledServiceReceivesHapticsUntilUninstalled) {
  RecordingHaptics fake;
  Haptics::SetInstance(&fake);
  Haptics::Instance().Play(HapticKind::Success);
  Haptics::SetInstance(nullptr);
  EXPECT_NE(&Haptics::Instance(), static_cast<Haptics*>(&fake));
  // Uninstalled, the platform's rumble serves again.
  EXPECT_NE(dynamic_cast<LocalHaptics*>(&Haptics::Instance()), nullptr);
  EXPECT_EQ(fake.played, std::vector<HapticKind>{HapticKind::Success});
}
