#pragma once
#include <vector>

namespace engine {

// What a decoder gives: interleaved float frames with their layout.
struct PcmData {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;
};

// Limits every decoder enforces, so a hostile header cannot ask for absurd buffers.
inline constexpr int kMaxClipChannels = 8;
inline constexpr int kMinClipFrequency = 1000;
inline constexpr int kMaxClipFrequency = 384000;
inline constexpr long long kMaxClipSamples = 64ll * 1024 * 1024;  // 256 MB of floats

}  // namespace engine
