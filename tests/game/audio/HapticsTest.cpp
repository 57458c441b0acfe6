/*
 * Checks when the motor buzzes, by reading what the recording haptics wrote down. The win pulse
 * arrives as a pattern, while switch feedback and gesture ticks arrive as single buzzes, so the
 * tests look at separate lists.
 */
#include <gtest/gtest.h>

#include "game/audio/AudioWorld.h"
#include "game/audio/GestureSound.h"
#include "game/audio/VibrateManager.h"
#include "game/ui/UIVibrate.h"

using game::VibrateManager;

namespace {
game::UIToggle& Switch(const char* name, bool on, bool vibrateOnSwitch = false) {
    auto& g = engine::GameObject::Create(name);
    g.SetActive(false);
    // The starting state is set while the object is inactive, so it is in place before the switch
    // wakes and is not taken for a player's change.
    g.AddComponent<engine::Toggle>().isOn = on;
    game::UIToggle& s =
        vibrateOnSwitch ? g.AddComponent<game::UIVibrate>() : g.AddComponent<game::UIToggle>();
    g.SetActive(true);
    return s;
}
}  // namespace

TEST(VibrateManager, TheWinPulseFollowsTheSwitchAndPlaysWithoutOne) {
    AudioWorld w;
    VibrateManager::Haptic();  // no manager at all
    auto& g = engine::GameObject::Create("VibrateManager");
    auto& m = g.AddComponent<VibrateManager>();
    VibrateManager::Haptic();  // a manager without a switch
    m.vibrateToggle = Switch("Vibrate", false).toggle;
    w.Step();
    VibrateManager::Haptic();
    // The two pulses are the calls made without a manager and without a switch; the third, with
    // the switch off, adds none.
    EXPECT_EQ(w.haptics->patterns.size(), 2u);
}

TEST(UIVibrate, SwitchingOnBuzzesOnceAndSwitchingOffDoesNot) {
    AudioWorld w;
    auto& s = Switch("Vibration", false, true);
    w.Step();
    s.isOn(true);
    s.isOn(false);
    EXPECT_EQ(w.haptics->buzzes, std::vector<int>{game::UIVibrate::kBuzzMs});
}

TEST(GestureSound, FollowsTheFingersSpeedFallsSilentAtRestAndTicksPerUnit) {
    AudioWorld w;
    w.Sounds({AudioWorld::Clip("Tape", 1)});
    game::GestureSound sound("Tape");
    const float dt = w.fixedDelta();
    sound.Begin({0, 0, 0});
    float x = 0;
    for (int i = 0; i < 30; ++i) {  // slow: 3 units a second
        x += 3 * dt;
        sound.Follow({x, 0, 0}, dt);
        w.Step();
    }
    const float slow = sound.volume();
    for (int i = 0; i < 30; ++i) {  // fast: 12 units a second
        x += 12 * dt;
        sound.Follow({x, 0, 0}, dt);
        w.Step();
    }
    EXPECT_GT(sound.volume(), slow * 2);
    EXPECT_GT(sound.pitch(), 1.f);
    ASSERT_TRUE(game::SoundManager::BattleSource("Tape"));
    EXPECT_FLOAT_EQ(game::SoundManager::BattleSource("Tape")->volume(), sound.volume());
    // The finger has covered 30 * (3 + 12) * dt units; the tick count is the whole part of that,
    // with one buzz per tick.
    EXPECT_EQ(sound.ticks(), static_cast<int>(x));
    EXPECT_EQ(w.haptics->buzzes.size(), static_cast<std::size_t>(sound.ticks()));

    for (int i = 0; i < 40; ++i) {  // resting
        // Following an unmoved point means zero speed: the volume sinks and the player is
        // released, yet the gesture stays open, so the next movement sounds without another Begin.
        sound.Follow({x, 0, 0}, dt);
        w.Step();
    }
    EXPECT_LT(sound.volume(), 0.02f);
    EXPECT_FALSE(game::SoundManager::BattleSource("Tape")) << "let go after a rest";
    sound.Follow({x + 0.5f, 0, 0}, dt);
    EXPECT_TRUE(game::SoundManager::BattleSource("Tape")) << "moving again sounds again";
    sound.End();
    EXPECT_FALSE(game::SoundManager::BattleSource("Tape"));
}
