#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/IHaptics.h"
#include "engine/services/NoHaptics.h"
#include "platform/services/RumblePlayer.h"
#include "platform/services/SdlHaptics.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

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

namespace {

// Records what the player asks of the motor, from its worker thread.
struct MotorLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;

    platform::RumblePlayer::Motor Motor() {
        return {[this](float strength, int ms) {
                    Add("start " + std::to_string(ms) + " at " +
                        std::to_string(static_cast<int>(strength * 100)));
                },
                [this] { Add("stop"); }};
    }
    void Add(std::string call) {
        {
            std::lock_guard lock(mutex);
            calls.push_back(std::move(call));
        }
        changed.notify_all();
    }
    // Waits (a few seconds at most) until `n` calls came in.
    std::vector<std::string> WaitFor(std::size_t n) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return calls.size() >= n; });
        return calls;
    }
};

}  // namespace

TEST(Haptics, PatternAlternatesPausesAndRumbles) {
    MotorLog motor;
    platform::RumblePlayer player(motor.Motor());
    const int pattern[] = {1, 2, 1, 3};
    player.Play(pattern, 0.5f);
    EXPECT_EQ(motor.WaitFor(4),
              (std::vector<std::string>{"start 2 at 50", "stop", "start 3 at 50", "stop"}));
}

TEST(Haptics, NewPatternCutsTheOldOneShort) {
    MotorLog motor;
    platform::RumblePlayer player(motor.Motor());
    const int longBuzz[] = {0, 60000};  // held to the longest segment, then cut by Cancel
    player.Play(longBuzz, 1);
    const auto first = motor.WaitFor(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "start 10000 at 100");
    player.Cancel();
    EXPECT_EQ(motor.WaitFor(2).back(), "stop");
    const int tap[] = {0, 5};
    player.Play(tap, 7);  // strength held to 1
    EXPECT_EQ(motor.WaitFor(4),
              (std::vector<std::string>{"start 10000 at 100", "stop", "start 5 at 100", "stop"}));
}
