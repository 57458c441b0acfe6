#pragma once
#include "engine/audio/AudioMixer.h"

namespace engine {

// Where sounds go: a device owns the mixer its output is rendered from. The real one
// renders on the sound card's thread; the headless one renders as the engine clock runs.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The mixer, brought up to date with the device's clock.
    virtual AudioMixer& Mixer() = 0;
};

}  // namespace engine
