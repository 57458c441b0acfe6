/*
 * Holds the current device in one function-local static and builds a HeadlessAudioDevice whenever
 * Shared finds the slot empty.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/HeadlessAudioDevice.h"

namespace engine {
namespace {

std::shared_ptr<AudioDevice>& Slot() {
    static std::shared_ptr<AudioDevice> device;
    return device;
}

}  // namespace

std::shared_ptr<AudioDevice> AudioOutput::Shared() {
    auto& device = Slot();
    if (!device) device = std::make_shared<HeadlessAudioDevice>();
    return device;
}

void AudioOutput::Set(std::shared_ptr<AudioDevice> device) {
    Slot() = std::move(device);
}

}  // namespace engine
