#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/IHaptics.h"
#include "engine/services/NoHaptics.h"
#include "platform/services/SdlHaptics.h"

TEST(Haptics, WithoutARumbleDeviceItIsALoggedNoOp) {
    // Build machines have no rumble device: the platform gives the no-op.
    auto haptics = platform::SdlHaptics::Create();
    ASSERT_TRUE(haptics);
    if (haptics->CanVibrate()) GTEST_SKIP() << "this machine has a rumble device";
    engine::LogCapture log;
    haptics->Vibrate(50);
    const int pattern[] = {0, 40, 60, 40};
    haptics->VibratePattern(pattern);
    haptics->Cancel();
    // Said once, not on every tap.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_NE(log.Lines()[0].text.find("[Haptics] No device that can vibrate"), std::string::npos);
}
