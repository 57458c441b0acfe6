/*
 * Reads a RIFF/WAVE file from memory into interleaved floats. Decode walks the chunks until it
 * meets the sample data, and ReadFormat checks the format chunk on the way. Those checks are what
 * the later steps lean on: they make the frame division valid and keep each Sample call inside the
 * data. The conversion then runs over all channels in file order, as WAVE data is already
 * interleaved.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// Little-endian, whatever the host. Each byte is widened before its shift, because a top byte of
// 128 or more shifted by 24 would not fit a signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Fills the format from the chunk and returns true only if Decode can rely on all of it. On false
// the fields may be partly set and the error says why.
bool ReadFormat(std::span<const std::uint8_t> chunk, Format& f, std::string& error) {
    if (chunk.size() < 16) {
        error = "format chunk too short";
        return false;
    }
    const auto* p = chunk.data();
    f.code = U16(p);
    f.channels = U16(p + 2);
    // Capped so that the cast cannot turn negative; a rate that large then fails the range test
    // below.
    f.frequency = static_cast<int>(std::min<std::uint32_t>(U32(p + 4), 0x7fffffff));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.code == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID.
        if (chunk.size() < 26) {
            error = "extensible format chunk too short";
            return false;
        }
        f.code = U16(p + 24);
    }
    const bool pcm =
        f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.code == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!pcm && !flt) {
        error = "unsupported sample format " + std::to_string(f.code) + " with " +
                std::to_string(f.bits) + " bits";
        return false;
    }
    if (f.channels < 1 || f.channels > kMaxClipChannels) {
        error = "unsupported channel count " + std::to_string(f.channels);
        return false;
    }
    if (f.frequency < kMinClipFrequency || f.frequency > kMaxClipFrequency) {
        error = "unsupported sample rate " + std::to_string(f.frequency);
        return false;
    }
    // Decode steps by sample width but counts frames by block size, so the two must agree: 16-bit
    // stereo needs 2 * 16 / 8 = 4. This also rules out a zero divisor, as channels and bits are
    // already known to be positive.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "block size does not match the format";
        return false;
    }
    return true;
}

// Converts one sample at p, which must have bits / 8 readable bytes. Integers are scaled to the
// range from -1 up to just below 1; floats pass through without clamping.
float Sample(const std::uint8_t* p, const Format& f) {
    if (f.code == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            // Copied rather than cast, since a sample may start at an address not aligned for its
            // type.
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.f;
        case 16:
            return static_cast<std::int16_t>(U16(p)) / 32768.f;
        case 24: {
            // Three bytes only: the last sample of the data may end the buffer.
            const std::uint32_t u = static_cast<std::uint32_t>(p[0]) |
                                    static_cast<std::uint32_t>(p[1]) << 8 |
                                    static_cast<std::uint32_t>(p[2]) << 16;
            // Extends the sign from bit 23 by subtracting 2^24: 0xFFFFFF is 16777215 - 16777216 =
            // -1.
            const std::int32_t v = (u & 0x800000) ? static_cast<std::int32_t>(u) - 0x1000000
                                                  : static_cast<std::int32_t>(u);
            return static_cast<float>(v) / 8388608.f;
        }
        default:
            // Divided as a double so that rounding to float happens only once, at the end.
            return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

bool WavDecoder::Recognises(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && Tag(bytes.data(), "RIFF") && Tag(bytes.data() + 8, "WAVE");
}

std::optional<PcmData> WavDecoder::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!Recognises(bytes)) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // The cursor starts after the 12 bytes that Recognises has checked and never passes the end
    // here, so the subtraction cannot wrap.
    while (bytes.size() - at >= 8) {
        const auto* head = bytes.data() + at;
        const std::size_t left = bytes.size() - at - 8;
        // Writers that stream often leave a data length they never fixed up: take what is there.
        const std::size_t size = std::min<std::size_t>(U32(head + 4), left);
        auto body = bytes.subspan(at + 8, size);
        if (Tag(head, "fmt ")) {
            if (!ReadFormat(body, format, error)) return std::nullopt;
            haveFormat = true;
        } else if (Tag(head, "data")) {
            data = body;
            haveData = true;
            // The walk ends at the first data chunk, so the format chunk has to come before it.
            break;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even lengths
        // An odd last chunk may lack its pad byte, which puts the cursor one past the end. Going
        // on would make the unsigned subtraction in the loop condition wrap to a huge number.
        if (at > bytes.size()) break;
    }
    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    // The division drops an incomplete last frame: 10 bytes at 4 per block give 2 frames.
    const std::size_t frames = data.size() / static_cast<std::size_t>(format.blockAlign);
    if (frames == 0) {
        error = "no audio frames";
        return std::nullopt;
    }
    if (frames * format.channels > static_cast<std::size_t>(kMaxClipSamples)) {
        error = "too long";
        return std::nullopt;
    }
    PcmData pcm{format.channels, format.frequency, {}};
    pcm.samples.resize(frames * format.channels);
    const int step = format.bits / 8;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = Sample(data.data() + i * step, format);
    return pcm;
}

}  // namespace engine
