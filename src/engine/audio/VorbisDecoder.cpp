/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved floats. libvorbisfile pulls its
 * input through the callbacks, which share one cursor over the caller's bytes, and Decode collects
 * the output block by block. The layout is fixed by the first stream information read, and later
 * blocks must keep its channel count. A failure gives up the samples gathered so far and leaves
 * the reason in the error string.
 */
#include "engine/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// A read cursor over the file's bytes for libvorbisfile's callbacks.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Works like fread: only whole items are copied and counted, so a request for 4096 one-byte items
// with 100 bytes left returns 100, and 0 at the end. The cursor never passes the end, so the
// subtraction cannot wrap.
size_t Read(void* out, size_t size, size_t count, void* source) {
    auto& s = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t n = std::min(count, (s.bytes.size() - s.at) / size);
    std::memcpy(out, s.bytes.data() + s.at, n * size);
    s.at += n * size;
    return n;
}

// A target outside the bytes returns -1 and leaves the cursor alone. The end itself is a valid
// target, since the library seeks there to learn the length.
int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& s = *static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s.at)
                                            : static_cast<ogg_int64_t>(s.bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(s.bytes.size())) return -1;
    s.at = static_cast<std::size_t>(to);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

// Owns the open decoder so every return path clears it.
class OpenFile {
public:
    OggVorbis_File file{};
    // Set only after a successful open, so the destructor does not clear a decoder that never
    // opened.
    bool open = false;
    ~OpenFile() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

bool VorbisDecoder::Recognises(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmData> VorbisDecoder::Decode(std::span<const std::uint8_t> bytes,
                                             std::string& error) {
    // Declared before the decoder, so it is destroyed after it: the decoder keeps a pointer to
    // this cursor until it is cleared.
    MemoryStream stream{bytes};
    OpenFile f;
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (const int rc = ov_open_callbacks(&stream, &f.file, nullptr, 0, callbacks); rc != 0) {
        error = "not a readable Ogg Vorbis stream (code " + std::to_string(rc) + ")";
        return std::nullopt;
    }
    f.open = true;
    const vorbis_info* info = ov_info(&f.file, -1);
    if (!info || info->channels < 1 || info->channels > kMaxClipChannels ||
        info->rate < kMinClipFrequency || info->rate > kMaxClipFrequency) {
        error = "unsupported channel count or sample rate";
        return std::nullopt;
    }
    PcmData pcm{info->channels, static_cast<int>(info->rate), {}};
    // The total is only a hint for the buffer; the loop below trusts what it decodes.
    const ogg_int64_t total = ov_pcm_total(&f.file, -1);
    if (total > 0 && total * pcm.channels <= kMaxClipSamples)
        pcm.samples.reserve(static_cast<std::size_t>(total * pcm.channels));
    int section = 0;
    for (;;) {
        float** channels = nullptr;
        // Returns frames per channel, at most 4096, in separate channel arrays that the library
        // owns. The loop below interleaves them: stereo becomes L0 R0 L1 R1.
        const long n = ov_read_float(&f.file, &channels, 4096, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the data: skip it, as players do
        if (n < 0) {
            error = "damaged audio data (code " + std::to_string(n) + ")";
            return std::nullopt;
        }
        const vorbis_info* now = ov_info(&f.file, section);
        if (!now || now->channels != pcm.channels) {
            error = "channel count changes inside the stream";
            return std::nullopt;
        }
        // Tested before the block is appended, so the buffer never grows past the limit. The limit
        // counts samples, not frames: stereo may have 33554432 frames.
        if (static_cast<long long>(pcm.samples.size()) + n * pcm.channels > kMaxClipSamples) {
            error = "too long";
            return std::nullopt;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(channels[c][i]);
    }
    if (pcm.samples.empty()) {
        error = "no audio frames";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace engine
