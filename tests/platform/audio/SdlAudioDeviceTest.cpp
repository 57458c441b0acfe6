/*
 * Runs the SDL audio device with a playing clip on the dummy driver, then with a driver name that
 * does not exist. Both tests choose the driver by hint before Open and clear the hint at the end,
 * so neither choice carries over into a later test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/services/Services.h"
#include "platform/sdl/audio/SdlAudioDevice.h"

using namespace std::chrono_literals;

// SDL's dummy driver runs the real callback thread without a sound card.
TEST(SdlAudioDevice, CallbackThreadAdvancesPlayback) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto device = platform::SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    engine::Services::SetAudio(device);
    {
        engine::Engine engine;
        auto& source = engine::GameObject::Create("music").AddComponent<engine::AudioSource>();
        // Ten seconds of mono sound, 22050 * 10 samples, outlast the two-second wait, so the
        // source is still playing when it is checked.
        source.clip(std::make_shared<engine::AudioClip>("hum", 1, 22050,
                                                        std::vector<float>(22050 * 10, 0.1f)));
        source.Play();
        // Give the thread up to two seconds of wall time to render something.
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (source.time() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        EXPECT_GT(source.time(), 0);
        EXPECT_TRUE(source.isPlaying());
    }
    // The services let go of the device first, then the test drops its own reference.
    engine::Services::Reset();
    device.reset();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

TEST(SdlAudioDevice, NoSoundDeviceGivesNothingAndOneLine) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    engine::LogCapture log;
    EXPECT_FALSE(platform::SdlAudioDevice::Open());
    EXPECT_EQ(log.Containing("[Audio] No sound", engine::LogLevel::Warning).size(), 1u);
    // With the check above, this makes the warning the only line logged.
    EXPECT_EQ(log.Lines().size(), 1u);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}
