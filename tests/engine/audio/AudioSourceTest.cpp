/*
 * Plays clips of constant level through AudioSource components on a headless device, and checks
 * the sources' clocks, the number of mixer voices and the first sample of the last block. With all
 * samples of a clip equal, that one sample shows which voices sounded and at what gain. Tests
 * build their source with MakeSource, move time with Steps, then read the state; Heard first makes
 * the device render what is due. The fixture installs its device in the global Services, so a test
 * that resets or swaps it parts the sources from the `device` member.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/services/Services.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Engine;
using engine::GameObject;
using engine::HeadlessAudioDevice;
using engine::Services;

namespace {

// Clips and devices share this rate, so no resampling enters the expected levels.
constexpr int kRate = 8000;

std::shared_ptr<AudioClip> Level(float value, double seconds) {
    // The length is cut to whole samples: 0.25 s gives 2000 of them.
    return std::make_shared<AudioClip>(
        "level", 1, kRate, std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

// An engine with a headless device, stepped in tenths of a second.
class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() { Services::SetAudio(device); }
    // This body runs before the members are destroyed, so the global services are cleared while
    // the engine and its sources still exist, and the next test starts without this device.
    ~AudioSourceTest() override { Services::Reset(); }

    // Set up while inactive, as a prefab is, then switched on.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        auto& go = GameObject::Create("speaker");
        go.SetActive(false);
        auto& source = go.AddComponent<AudioSource>();
        source.playOnAwake = playOnAwake;
        source.clip(std::move(clip));
        // The source wakes only here, with its clip and playOnAwake already in place; set any
        // later, they would miss the first enable.
        go.SetActive(true);
        return source;
    }
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // Level of the latest rendered block, once the device caught up with the clock.
    float Heard() {
        // The returned mixer is dropped. The call is made for its effect: without it LastBlock
        // could still hold sound from before the latest steps.
        device->Mixer();
        // Before anything is rendered the block is empty and counts as silence.
        return device->LastBlock().empty() ? 0.f : device->LastBlock()[0];
    }

    // Declared ahead of the engine, so it is destroyed after it.
    std::shared_ptr<HeadlessAudioDevice> device = std::make_shared<HeadlessAudioDevice>(kRate);
    Engine engine;
};

}  // namespace

TEST_F(AudioSourceTest, PlayPauseResumeStop) {
    auto& s = MakeSource(Level(0.5f, 2));
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // Play takes effect at once, but the position moves only when the engine steps.
    EXPECT_DOUBLE_EQ(s.time(), 0);
    Steps(3);
    EXPECT_NEAR(s.time(), 0.3, 1e-6);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // Half a second passes while paused without moving the position, so two more steps lead to 0.3
    // + 0.2 = 0.5.
    Steps(5);
    EXPECT_NEAR(s.time(), 0.3, 1e-6);
    s.UnPause();
    Steps(2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5, 1e-6);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // Stop rewinds, where Pause kept the place.
    EXPECT_DOUBLE_EQ(s.time(), 0);
    // Play after a stop starts over.
    s.Play();
    Steps(1);
    EXPECT_NEAR(s.time(), 0.1, 1e-6);
}

TEST_F(AudioSourceTest, ClipEndsOrLoops) {
    auto& once = MakeSource(Level(0.5f, 0.35));
    auto& looped = MakeSource(Level(0.5f, 0.35));
    looped.loop(true);
    once.Play();
    looped.Play();
    Steps(3);
    EXPECT_TRUE(once.isPlaying());
    // The fourth step reaches 0.4 s, past the 0.35 s clip. The single play ends and rewinds to 0;
    // the looped one wraps to 0.4 - 0.35 = 0.05.
    Steps(1);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_DOUBLE_EQ(once.time(), 0);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.05, 1e-6);
}

TEST_F(AudioSourceTest, PitchChangesTheSpeedEvenMidPlay) {
    auto& s = MakeSource(Level(0.5f, 5));
    s.pitch(0.5f);
    s.Play();
    Steps(4);
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
    // Only time from here on uses the new pitch. The clip stands at 4 * 0.1 * 0.5 = 0.2, and one
    // step at double speed adds 0.2.
    s.pitch(2);
    Steps(1);
    EXPECT_NEAR(s.time(), 0.4, 1e-6);
    // A fade-out that slows the music to a halt leaves it standing, still "playing".
    s.pitch(0);
    Steps(3);
    EXPECT_NEAR(s.time(), 0.4, 1e-6);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, RunsOnRealTimeNotGameTime) {
    auto& s = MakeSource(Level(0.5f, 5));
    s.Play();
    engine::Time::timeScale(0);  // a full-screen ad stops the game, not the music
    Steps(2);
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
    // A stall is heard in full: the sound card does not cap frame times.
    Steps(1, 1.5f);
    // The long step counts whole: 0.2 + 1.5 = 1.7.
    EXPECT_NEAR(s.time(), 1.7, 1e-6);
}

TEST_F(AudioSourceTest, TimeCanBeSetBeforeAndDuringPlay) {
    auto& s = MakeSource(Level(0.5f, 2));
    // With nothing playing, the position is kept as the starting point of the next Play.
    s.time(1.0);
    EXPECT_DOUBLE_EQ(s.time(), 1.0);
    s.Play();
    Steps(1);
    EXPECT_NEAR(s.time(), 1.1, 1e-6);
    s.time(0.5);
    Steps(1);
    EXPECT_NEAR(s.time(), 0.6, 1e-6);
    s.time(99);  // held inside the clip: it plays out at once
    Steps(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSource) {
    auto& s = MakeSource(nullptr);
    s.volume(0.5f);
    s.PlayOneShot(Level(0.2f, 0.25));
    Steps(1);
    s.PlayOneShot(Level(0.2f, 0.25), 2);
    // At 0.2 s the first shot has 0.05 s left and the second 0.15 s, so both still hold a voice.
    Steps(1);
    EXPECT_EQ(device->Mixer().VoiceCount(), 2);
    // Level, source volume and the shot's own scale multiply, and voices add up: 0.1 + 0.2 = 0.3.
    EXPECT_FLOAT_EQ(Heard(), 0.2f * 0.5f + 0.2f * 0.5f * 2);
    EXPECT_FALSE(s.isPlaying());  // one-shots are not the source's clip
    Steps(1);
    EXPECT_EQ(device->Mixer().VoiceCount(), 1);
    s.Pause();
    // The remaining shot has only 0.05 s left, so it would run out here if Pause did not hold
    // one-shots too. It keeps its voice but adds no sound.
    Steps(5);
    EXPECT_EQ(device->Mixer().VoiceCount(), 1);
    EXPECT_EQ(Heard(), 0.f);
    s.UnPause();
    s.PlayOneShot(Level(0.2f, 5));
    // The new shot is five seconds long, so only Stop can have brought the count to zero.
    s.Stop();
    EXPECT_EQ(device->Mixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheMix) {
    auto& s = MakeSource(Level(0.8f, 5));
    s.Play();
    Steps(1);
    EXPECT_FLOAT_EQ(Heard(), 0.8f);
    s.volume(0.25f);
    Steps(1);
    EXPECT_FLOAT_EQ(Heard(), 0.2f);
    s.mute(true);
    Steps(1);
    EXPECT_EQ(Heard(), 0.f);
    s.mute(false);
    // Volume is held at 1, so the clip is heard at its own 0.8 and not at 2.4.
    s.volume(3);
    Steps(1);
    EXPECT_EQ(s.volume(), 1.f);
    EXPECT_FLOAT_EQ(Heard(), 0.8f);
}

TEST_F(AudioSourceTest, LifecycleStartsAndStopsIt) {
    auto& s = MakeSource(Level(0.5f, 5), true);
    EXPECT_TRUE(s.isPlaying());  // enabled with its clip: plays at once
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device->Mixer().VoiceCount(), 0);
    // With playOnAwake set, switching the object on again starts the clip, not just the first
    // time.
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.PlayOneShot(Level(0.5f, 5));
    engine::Destroy(&s.gameObject());
    // Destruction takes effect at the end of a frame, hence the step. Clip and one-shot are both
    // five seconds long, so neither voice could have ended by itself.
    Steps(1);
    EXPECT_EQ(device->Mixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOne) {
    auto& s = MakeSource(Level(0.5f, 5));
    s.Play();
    Steps(2);
    // The old clip has 4.8 s left, so the swap itself frees the voice. The new clip waits for its
    // own Play.
    s.clip(Level(0.5f, 5));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(device->Mixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, WithoutAnInstalledDeviceItKeepsTimeQuietly) {
    Services::Reset();
    // Capturing from here lets the last check show that neither a missing device nor a null clip
    // logs a line.
    engine::LogCapture log;
    auto& s = MakeSource(Level(0.5f, 1));
    s.Play();
    Steps(2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
    auto& empty = MakeSource(nullptr);
    empty.Play();
    empty.PlayOneShot(nullptr);
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSourceTest, SwappedDeviceLeavesNothingBehind) {
    auto& s = MakeSource(Level(0.5f, 5));
    s.Play();
    Steps(1);
    auto other = std::make_shared<HeadlessAudioDevice>(kRate);
    Services::SetAudio(other);
    EXPECT_FALSE(s.isPlaying());  // its voice lives on a device nobody hears any more
    s.Play();
    // Checked after the new Play: by then the old voice is gone and the source has one voice, on
    // the installed device.
    EXPECT_EQ(device->Mixer().VoiceCount(), 0);
    EXPECT_EQ(other->Mixer().VoiceCount(), 1);
    EXPECT_TRUE(s.isPlaying());
}
