#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds WAV files in memory, so a test states the exact header it feeds the decoder.
struct WavBytes {
    std::vector<std::uint8_t> bytes;

    void Tag(const char* t) { Raw(t, 4); }
    void U16(unsigned v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Raw(const void* p, std::size_t n) {
        // Byte by byte: GCC 12 at -O3 misreads a ranged insert here as an overflow.
        auto* b = static_cast<const std::uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) bytes.push_back(b[i]);
    }

    // RIFF header with a size that is never checked against the data.
    static WavBytes Riff() {
        WavBytes w;
        w.Tag("RIFF");
        w.U32(0);
        w.Tag("WAVE");
        return w;
    }
    void Format(unsigned code, unsigned channels, std::uint32_t rate, unsigned bits,
                bool extensible = false) {
        Tag("fmt ");
        U32(extensible ? 40 : 16);
        U16(extensible ? 0xFFFE : code);
        U16(channels);
        U32(rate);
        U32(rate * channels * bits / 8);
        U16(channels * bits / 8);
        U16(bits);
        if (extensible) {
            U16(22);
            U16(bits);
            U32(0);
            U16(code);  // the sub-format GUID starts with the format code
            const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            Raw(rest, sizeof rest);
        }
    }
    void Data(const std::vector<std::uint8_t>& payload, std::uint32_t declared = 0xFFFFFFFF) {
        Tag("data");
        U32(declared == 0xFFFFFFFF ? static_cast<std::uint32_t>(payload.size()) : declared);
        Raw(payload.data(), payload.size());
    }
};
