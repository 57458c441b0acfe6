#include "engine/audio/AudioClip.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Far above any sound the game ships; a bigger file is a mistake, not a clip.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024 * 1024;

// Decodes by signature; `source` names the file in the one line a failure logs.
std::shared_ptr<AudioClip> DecodeOrLog(std::string name, std::string_view source,
                                       std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<PcmData> pcm;
    if (WavDecoder::Recognises(bytes))
        pcm = WavDecoder::Decode(bytes, error);
    else if (VorbisDecoder::Recognises(bytes))
        pcm = VorbisDecoder::Decode(bytes, error);
    else
        error = "neither WAV nor Ogg Vorbis";
    if (!pcm) {
        Log::ErrorF("[Audio] Cannot decode the sound {}: {}", source, error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), pcm->channels, pcm->frequency,
                                       std::move(pcm->samples));
}

std::vector<float> Widen(std::span<const std::int16_t> pcm) {
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = pcm[i] / 32768.f;
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)),
      data_(std::move(samples)) {
    // A partial last frame cannot be played; non-finite samples would poison the whole mix.
    data_.resize(data_.size() - data_.size() % channels_);
    for (float& s : data_)
        if (!std::isfinite(s)) s = 0;
    frames_ = static_cast<std::int64_t>(data_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, int channels, int frequency,
                     std::span<const std::int16_t> pcm)
    : AudioClip(std::move(name), channels, frequency, Widen(pcm)) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxFileBytes) {
        Log::ErrorF("[Audio] The sound file {} is too large to load", path);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::ErrorF("[Audio] Cannot read the sound file {}", path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::ErrorF("[Audio] Cannot read the sound file {}", path);
        return nullptr;
    }
    // Clips are known by their file name, as the game's sound tables name them.
    return DecodeOrLog(std::filesystem::path(path).stem().string(), path, bytes);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name,
                                             std::span<const std::uint8_t> bytes) {
    std::string source = name;
    return DecodeOrLog(std::move(name), source, bytes);
}

}  // namespace engine
