/*
 * Runs the main scene in an AudioWorld and checks that the hooks turn game events into sound:
 * background music starts after a delay, a level start silences it for a while, and a win gives
 * one haptic pattern and at least one busy sound source.
 */
#include "game/AudioHooks.h"

#include <gtest/gtest.h>

#include "game/audio/AudioWorld.h"
#include "game/audio/MusicManager.h"
#include "game/events/EventID.h"
#include "game/flow/FlowHooks.h"

using game::MusicManager;
using game::SoundManager;

TEST(AudioHooks, TheGameIsHeardMusicStartsDipsAtALevelAndAWinBuzzesAndRings) {
    AudioWorld w;
    ASSERT_NE(w.LoadPrefab("scenes/main.json"), nullptr);
    w.StepSeconds(0.5);
    EXPECT_FALSE(MusicManager::IsPlaying()) << "a second after the data load";
    // Now two seconds in all since the scene loaded, late enough for the music to have begun.
    w.StepSeconds(1.5);
    EXPECT_TRUE(MusicManager::IsPlaying());
    ASSERT_TRUE(MusicManager::AudioClip());
    EXPECT_EQ(MusicManager::AudioClip()->name(), "calm_page");
    EXPECT_NEAR(MusicManager::AudioSourceReal()->volume(), 0.75f, 1e-3);
    EXPECT_TRUE(SoundManager::allSounds().contains("Stamp_cover_book"));

    w.Post(game::EventID::InitLevel);
    EXPECT_FLOAT_EQ(MusicManager::AudioSourceReal()->volume(), 0) << "dips at a level start";
    w.StepSeconds(2.1);
    EXPECT_NEAR(MusicManager::AudioSourceReal()->volume(), 0.75f, 1e-3);

    game::FlowHooks::Get().winHaptic.Invoke();
    game::FlowHooks::Get().winSound.Invoke();
    EXPECT_EQ(w.haptics->patterns.size(), 1u);
    int ringing = 0;
    // Each busy source adds 1, since a bool counts as 0 or 1.
    for (auto& obj : SoundManager::soundObjList()) ringing += obj.aSource->isBusy();
    EXPECT_GE(ringing, 1);
}
