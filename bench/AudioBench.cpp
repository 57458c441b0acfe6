#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

// Sixteen gameplay and interface sounds at once, each a little off pitch so every voice
// resamples: 10 ms of 48 kHz stereo per iteration.
void BM_Mix16Voices(benchmark::State& state) {
    AudioMixer mixer(48000);
    std::vector<float> samples(64000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
    auto clip = std::make_shared<AudioClip>("tone", 1, 32000, std::move(samples));
    for (int v = 0; v < 16; ++v) mixer.Start(clip, {0.5f, 0.97f + 0.004f * v, true, 0.1 * v});
    std::vector<float> block(480 * AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Render(block);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_Mix16Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
