#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decoded sound held in memory: interleaved float frames in -1..1. Immutable once made, so
// the mixer thread can read it while the game holds the same clip.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    AudioClip(std::string name, int channels, int frequency, std::span<const std::int16_t> pcm);

    // Reads and decodes a WAV or Ogg Vorbis file; the clip is named after the file's stem.
    // A missing or damaged file logs one line and gives no clip.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Decodes bytes already in memory; the format is told by its signature.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes);

    const std::string& name() const { return name_; }
    // Renames a loaded clip (the music names a track by its id). Main thread only: the
    // mixer never reads the name.
    void name(std::string n) { name_ = std::move(n); }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (one sample per channel each).
    std::int64_t samples() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frames_) / frequency_; }
    // Interleaved data, samples() * channels() values.
    std::span<const float> data() const { return data_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::int64_t frames_;
    std::vector<float> data_;
};

}  // namespace engine
