/*
 * Turns the running world's clock into rendered audio on demand. Asking for the mixer first
 * renders the frames that have fallen due since the last request, so the caller finds its voices
 * where they should be by now.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {
constexpr std::int64_t kBlockFrames = 1024;
}

HeadlessAudioDevice::HeadlessAudioDevice(int outputRate) : mixer_(outputRate) {}

AudioMixer& HeadlessAudioDevice::Mixer() {
    CatchUp();
    return mixer_;
}

void HeadlessAudioDevice::CatchUp() {
    if (!World::HasCurrent()) return;
    World& engine = World::Current();
    const double now = engine.time().realtimeSinceStartup;
    // Another engine (or a clock that went back) starts counting afresh from its now.
    if (&engine != engine_ || now < lastTime_) {
        engine_ = &engine;
        startTime_ = now;
        rendered_ = 0;
    }
    lastTime_ = now;
    // Counted from the start time rather than call by call, so rounding does not add up. 0.1 s at
    // 48000 Hz gives 4800 frames: four blocks of 1024 and one of 704.
    const std::int64_t target = std::llround((now - startTime_) * mixer_.outputRate());
    while (rendered_ < target) {
        const std::int64_t frames = std::min(target - rendered_, kBlockFrames);
        block_.resize(static_cast<std::size_t>(frames) * AudioMixer::kChannels);
        mixer_.Render(block_);
        rendered_ += frames;
    }
}

}  // namespace engine
