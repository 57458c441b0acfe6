#include "platform/sdl/audio/SdlAudioDevice.h"

#include <span>

#include "engine/core/Log.h"

namespace platform {

SdlAudioDevice::SdlAudioDevice() : mixer_(kRate) {}

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::WarningF("[Audio] No sound: {}", SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = engine::AudioMixer::kChannels;
    want.samples = 1024;  // about 21 ms: short enough for taps, long enough not to starve
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = device.get();  // valid until the destructor closes the device
    SDL_AudioSpec have{};
    // No format changes allowed: SDL converts to the card's format for us.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->id_ == 0) {
        engine::Log::WarningF("[Audio] No sound: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (id_ == 0) return;
    // Closing waits for a running callback, so the mixer is never rendered after this.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    static_cast<SdlAudioDevice*>(self)->mixer_.Render(
        std::span<float>(out, static_cast<std::size_t>(bytes) / sizeof(float)));
}

}  // namespace platform
