#pragma once
#include <SDL.h>

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace platform {

// The sound card through SDL: float stereo at 48 kHz, filled from SDL's audio thread by
// the mixer. Destroy it (or take it out of the services) before SDL shuts down.
class SdlAudioDevice : public engine::AudioDevice {
public:
    static constexpr int kRate = 48000;

    // Nothing, with one log line, when no sound device opens; play then stays silent.
    static std::shared_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    engine::AudioMixer& Mixer() override { return mixer_; }

private:
    SdlAudioDevice();
    static void Fill(void* self, Uint8* stream, int bytes);

    engine::AudioMixer mixer_;
    SDL_AudioDeviceID id_ = 0;
};

}  // namespace platform
