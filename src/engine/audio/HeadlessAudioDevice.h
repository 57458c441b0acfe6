#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class World;

// A device without sound output: it renders exactly as much audio as the running engine's
// real time has advanced, so positions and ends follow the frames a test steps.
class HeadlessAudioDevice : public AudioDevice {
public:
    explicit HeadlessAudioDevice(int outputRate = 48000);

    AudioMixer& Mixer() override;

    // The most recent rendered block, for tests that listen to the mix.
    const std::vector<float>& LastBlock() const { return block_; }

private:
    void CatchUp();

    AudioMixer mixer_;
    std::vector<float> block_;
    const World* engine_ = nullptr;  // identity only: a new world restarts the count
    double startTime_ = 0;
    double lastTime_ = 0;
    std::int64_t rendered_ = 0;
};

}  // namespace engine
