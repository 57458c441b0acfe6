/*
 * Drives AudioMixer without a sound device: a test starts voices, renders some frames into its own
 * buffer, then reads samples or a voice's status. The output is interleaved stereo, so the left
 * side of frame n is at index 2n and the right side follows it. Playback moves on as frames are
 * rendered, 8000 to the second, so the expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::kNoVoice;
using engine::VoiceId;

namespace {

constexpr int kRate = 8000;

// A clip that holds one value: its mix level is easy to read.
std::shared_ptr<AudioClip> Level(float value, double seconds = 1, int rate = kRate) {
    // The length in frames is seconds times rate: 0.001 s at 8000 Hz gives 8 frames.
    return std::make_shared<AudioClip>(
        "level", 1, rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
}

std::vector<float> Render(AudioMixer& m, int frames) {
    // Filled with 9, far outside the mix's range, so a sample that Render failed to write would
    // show.
    std::vector<float> out(static_cast<std::size_t>(frames) * AudioMixer::kChannels, 9.f);
    m.Render(out);
    return out;
}

}  // namespace

TEST(AudioMixer, SumsVoicesScaledByTheirVolumeAndTheMaster) {
    AudioMixer m(kRate);
    EXPECT_EQ(Render(m, 4)[0], 0.f);  // silence overwrites whatever was in the buffer
    m.Start(Level(0.4f), {.volume = 0.5f});
    // 0.4 * 0.5 = 0.2. Index 3 is the right side of the second frame, so this also shows that a
    // mono clip reaches both sides.
    EXPECT_FLOAT_EQ(Render(m, 4)[3], 0.2f);
    const VoiceId second = m.Start(Level(0.3f), {});
    auto out = Render(m, 4);
    // The two voices add up: 0.4 * 0.5 + 0.3 = 0.5.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    m.SetVolume(second, 0);
    EXPECT_FLOAT_EQ(Render(m, 4)[0], 0.2f);
    m.masterVolume(0.5f);
    // The second voice is muted, which leaves 0.2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(Render(m, 4)[0], 0.1f);
    // A loud sum is clipped, never wrapped.
    m.masterVolume(1);
    // Five voices at 0.9 add 4.5 to the 0.2 already playing, well above the limit of 1.
    for (int i = 0; i < 5; ++i) m.Start(Level(0.9f), {});
    out = Render(m, 4);
    EXPECT_EQ(out[0], 1.f);
    EXPECT_EQ(out[1], 1.f);
}

TEST(AudioMixer, StereoClipKeepsItsSides) {
    AudioMixer m(kRate);
    m.Start(std::make_shared<AudioClip>(
                "lr", 2, kRate, std::vector<float>{0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f}),
            {});
    auto out = Render(m, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
}

TEST(AudioMixer, PositionFollowsRateAndPitch) {
    struct Case {
        int clipRate;
        float pitch;
        double expected;  // clip seconds after one output second
    };
    // The clip's own rate must not change its speed: at 16000 Hz the mixer passes two clip frames
    // for each output frame and still covers one second per second. Pitch scales that, and pitch 0
    // stands still.
    const Case cases[] = {{kRate, 1, 1},      {kRate * 2, 1, 1}, {kRate / 2, 1, 1},
                          {kRate, 0.5f, 0.5}, {kRate, 2, 2},     {kRate, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " Hz at pitch " << c.pitch);
        AudioMixer m(kRate);
        // Five seconds of clip, so that even pitch 2 is still playing after one second of output.
        const VoiceId v = m.Start(Level(0.1f, 5, c.clipRate), {.pitch = c.pitch});
        Render(m, kRate);
        EXPECT_NEAR(m.Status(v).position, c.expected, 1e-6);
    }
}

TEST(AudioMixer, ResamplesBetweenFrames) {
    AudioMixer m(kRate);
    // Half speed: every other output frame lies halfway between two clip frames.
    m.Start(std::make_shared<AudioClip>("ramp", 1, kRate, std::vector<float>{0, 0.5f, 1, 1}),
            {.pitch = 0.5f});
    auto out = Render(m, 4);
    // The output frames fall at clip positions 0, 0.5, 1 and 1.5. The second is (0 + 0.5) / 2 =
    // 0.25 and the fourth (0.5 + 1) / 2 = 0.75. Even indexes read the left side.
    EXPECT_FLOAT_EQ(out[0], 0.f);
    EXPECT_FLOAT_EQ(out[2], 0.25f);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[6], 0.75f);
}

TEST(AudioMixer, VoiceEndsOrLoops) {
    AudioMixer m(kRate);
    const VoiceId once = m.Start(Level(0.5f, 0.5), {});
    const VoiceId looped = m.Start(Level(0.25f, 0.5), {.loop = true});
    // Renders 6000 frames from clips of 4000: one voice ends, the other wraps around and stops at
    // frame 2000, which is 0.25 s.
    auto out = Render(m, kRate * 3 / 4);
    EXPECT_FLOAT_EQ(out[(kRate / 2 - 1) * 2], 0.75f);  // last frame of the short clip
    EXPECT_FLOAT_EQ(out[(kRate / 2) * 2], 0.25f);      // after it only the loop sounds
    EXPECT_FALSE(m.Status(once).active);
    EXPECT_TRUE(m.Status(looped).active);
    EXPECT_NEAR(m.Status(looped).position, 0.25, 1e-6);
    EXPECT_EQ(m.VoiceCount(), 1);
    m.SetLoop(looped, false);
    // From 0.25 s the clip has exactly these 2000 frames left, and with looping off it ends there.
    Render(m, kRate / 4);
    EXPECT_FALSE(m.Status(looped).active);
}

TEST(AudioMixer, PausedVoiceIsSilentAndKeepsItsPlace) {
    AudioMixer m(kRate);
    const VoiceId v = m.Start(Level(0.5f), {.startSeconds = 0.25});
    EXPECT_NEAR(m.Status(v).position, 0.25, 1e-9);
    m.SetPaused(v, true);
    EXPECT_EQ(Render(m, 100)[0], 0.f);
    EXPECT_NEAR(m.Status(v).position, 0.25, 1e-9);
    EXPECT_TRUE(m.Status(v).paused);
    m.SetPaused(v, false);
    m.Seek(v, 0.5);
    // 800 frames are 0.1 s, which takes the position from 0.5 to 0.6.
    EXPECT_FLOAT_EQ(Render(m, kRate / 10)[0], 0.5f);
    EXPECT_NEAR(m.Status(v).position, 0.6, 1e-6);
    m.Stop(v);
    EXPECT_FALSE(m.Status(v).active);
    EXPECT_EQ(Render(m, 1)[0], 0.f);
}

TEST(AudioMixer, RejectsWhatItCannotPlay) {
    AudioMixer m(kRate);
    EXPECT_EQ(m.Start(nullptr, {}), kNoVoice);
    EXPECT_EQ(m.Start(std::make_shared<AudioClip>("none", 1, kRate, std::vector<float>{}), {}),
              kNoVoice);
    // Out-of-range settings are held to their limits instead of breaking the mix.
    const VoiceId v = m.Start(Level(0.5f), {.volume = 7, .pitch = NAN});
    // Volume 7 and pitch NaN both play as 1: the level stays 0.5, and 0.1 s of output moves the
    // voice by 0.1 s.
    auto out = Render(m, kRate / 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_NEAR(m.Status(v).position, 0.1, 1e-6);
    m.SetPitch(v, 100);
    Render(m, kRate / 10);
    EXPECT_NEAR(m.Status(v).position, 0.1 + 0.1 * AudioMixer::kMaxPitch, 1e-6);

    engine::LogCapture log;
    // Counts from 1 because v still holds a voice. This fills the mixer, so the next start must be
    // refused with a single warning.
    for (int i = 1; i < AudioMixer::kMaxVoices; ++i) EXPECT_NE(m.Start(Level(0.f), {}), kNoVoice);
    EXPECT_EQ(m.Start(Level(0.f), {}), kNoVoice);
    EXPECT_EQ(log.Containing("[Audio] Every voice is busy", engine::LogLevel::Warning).size(), 1u);
}

// Rendering runs on the device's thread under the mix lock: a voice that ends there keeps
// its clip until the game thread lets go of it (any start or stop does).
TEST(AudioMixer, AnEndedVoiceKeepsItsClipUntilTheGameThreadReleasesIt) {
    AudioMixer m(kRate);
    // Weak pointers keep nothing alive, so expired() tells when the mixer has dropped its last
    // reference.
    std::weak_ptr<AudioClip> ended, stopped;
    VoiceId playing = kNoVoice;
    {
        // Both shared pointers end with this block, which leaves the clips to the mixer alone.
        auto shortClip = Level(0.5f, 0.001);
        auto longClip = Level(0.5f);
        ended = shortClip;
        stopped = longClip;
        m.Start(shortClip, {});
        playing = m.Start(longClip, {});
    }
    // 16 frames run past the short clip's 8, so its voice ends inside Render.
    Render(m, 16);
    EXPECT_EQ(m.VoiceCount(), 1);
    EXPECT_FALSE(ended.expired()) << "not freed while rendering";
    // Stopping one voice must also free the clip of the voice that had already ended.
    m.Stop(playing);
    EXPECT_TRUE(ended.expired());
    EXPECT_TRUE(stopped.expired());
}
