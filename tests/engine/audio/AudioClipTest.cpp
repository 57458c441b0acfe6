/*
 * Feeds AudioClip sound, loose and damaged data and checks the clip or the log line that results.
 * Fixture files hold tones of known rate, length and loudness, while WavBytes builds WAV files in
 * memory where single header fields matter. Decoded samples are floats, interleaved by channel.
 * Tests of failing input put a LogCapture in scope before the decode, so that they can count the
 * lines it logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/Log.h"

using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

namespace {

std::string Fixture(const char* name) {
    return std::string(PAGECRAFT_SOURCE_DIR) + "/tests/data/audio/" + name;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadFixture(const char* name) {
    std::ifstream in(Fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The largest absolute sample over all channels, or 0 for a clip without data.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.data()) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace

TEST(AudioClip, LoadsWavFixture) {
    auto clip = AudioClip::Load(Fixture("tone_mono16.wav"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone_mono16");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 8000);
    // samples() counts frames: 2000 at 8000 Hz last 0.25 s.
    EXPECT_EQ(clip->samples(), 2000);
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    EXPECT_NEAR(Peak(*clip), 0.5f, 0.01f);
}

TEST(AudioClip, LoadsOggFixture) {
    auto clip = AudioClip::Load(Fixture("tone_stereo.ogg"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone_stereo");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Frames again, not single values: 11025 / 22050 Hz = 0.5 s, though the data holds two floats
    // for each frame.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_NEAR(clip->length(), 0.5, 1e-9);
    // Vorbis is lossy, so the peak gets a wider tolerance than the WAV's.
    EXPECT_NEAR(Peak(*clip), 0.5f, 0.05f);
    // Two different tones: the channels are not copies of each other.
    const auto d = clip->data();
    double diff = 0;
    // Walks the left and right pairs; dividing the sum by the frame count gives the mean
    // difference per frame.
    for (std::size_t i = 0; i + 1 < d.size(); i += 2) diff += std::abs(d[i] - d[i + 1]);
    EXPECT_GT(diff / clip->samples(), 0.05);
}

TEST(AudioClip, MissingFileLogsOneLineAndGivesNoClip) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load(Fixture("no_such_sound.wav")));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // The line has to name the file, or the log would not tell which sound is missing.
    EXPECT_NE(log.Lines()[0].text.find("no_such_sound.wav"), std::string::npos);
}

TEST(AudioClip, DecodesEverySampleFormat) {
    struct Case {
        const char* label;
        unsigned code, bits;
        bool extensible;
        std::vector<std::uint8_t> payload;  // the frames 0, +half, -half
    };
    auto f32 = [](std::initializer_list<float> v) {
        std::vector<std::uint8_t> out(v.size() * 4);
        // Copies the values as they lie in memory, which is WAV's byte order on a little-endian
        // machine.
        std::memcpy(out.data(), std::data(v), out.size());
        return out;
    };
    auto f64 = [](std::initializer_list<double> v) {
        std::vector<std::uint8_t> out(v.size() * 8);
        std::memcpy(out.data(), std::data(v), out.size());
        return out;
    };
    // The same three frames in each width. 8-bit samples are unsigned around 0x80, so 0xC0 is (192
    // - 128) / 128 = 0.5. The wider integers are signed with the low byte first, so 0x00, 0x40 is
    // 16384, and 16384 / 32768 = 0.5.
    const Case cases[] = {
        {"pcm8", 1, 8, false, {0x80, 0xC0, 0x40}},
        {"pcm16", 1, 16, false, {0, 0, 0x00, 0x40, 0x00, 0xC0}},
        {"pcm24", 1, 24, false, {0, 0, 0, 0, 0, 0x40, 0, 0, 0xC0}},
        {"pcm32", 1, 32, false, {0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0xC0}},
        {"float32", 3, 32, false, f32({0.f, 0.5f, -0.5f})},
        {"float64", 3, 64, false, f64({0.0, 0.5, -0.5})},
        {"extensible16", 1, 16, true, {0, 0, 0x00, 0x40, 0x00, 0xC0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto w = WavBytes::Riff();
        w.Format(c.code, 1, 11025, c.bits, c.extensible);
        w.Data(c.payload);
        auto clip = AudioClip::Decode(c.label, w.bytes);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency(), 11025);
        ASSERT_EQ(clip->samples(), 3);
        EXPECT_FLOAT_EQ(clip->data()[0], 0.f);
        EXPECT_FLOAT_EQ(clip->data()[1], 0.5f);
        EXPECT_FLOAT_EQ(clip->data()[2], -0.5f);
    }
}

TEST(AudioClip, ToleratesLooseButReadableWav) {
    // A data length never fixed up after streaming, and an odd chunk with its pad byte.
    auto w = WavBytes::Riff();
    w.Tag("LIST");
    // The odd length leaves out the pad byte: the decoder must skip four bytes, not three, to land
    // on the format chunk.
    w.U32(3);
    w.Raw("abc\0", 4);
    w.Format(1, 2, 8000, 16);
    // Two 16-bit channels make 4-byte frames, so nine bytes hold two frames with one byte left
    // over. The huge declared length must be cut to what is really there.
    w.Data({1, 0, 2, 0, 3, 0, 4, 0, 5}, 0x7FFFFFF0);  // two frames and a stray byte
    auto clip = AudioClip::Decode("loose", w.bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 2);
}

TEST(AudioClip, DamagedBytesLogOneLineAndGiveNoClip) {
    // Stops after the format chunk, so the case without a data chunk can use the bytes as they
    // are.
    auto header = [](unsigned code, unsigned channels, std::uint32_t rate, unsigned bits) {
        auto w = WavBytes::Riff();
        w.Format(code, channels, rate, bits);
        return w;
    };
    auto withData = [](WavBytes w, std::vector<std::uint8_t> data) {
        w.Data(data);
        return w.bytes;
    };
    const auto ogg = ReadFixture("tone_stereo.ogg");
    // Stops here if the fixture did not load, before its first 60 bytes are taken below.
    ASSERT_GT(ogg.size(), 600u);

    // These range from no bytes at all to a well-formed header with values the decoder must
    // refuse. The truncated format announces a chunk of 16 bytes but ends after two of them.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"riff only", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"no format chunk", withData(WavBytes::Riff(), {0, 0})},
        {"no data chunk", header(1, 1, 8000, 16).bytes},
        {"empty data", withData(header(1, 1, 8000, 16), {})},
        {"12-bit samples", withData(header(1, 1, 8000, 12), {0, 0, 0})},
        {"a-law", withData(header(6, 1, 8000, 8), {0, 0})},
        {"no channels", withData(header(1, 0, 8000, 16), {0, 0})},
        {"absurd rate", withData(header(1, 1, 4000000, 16), {0, 0})},
        {"truncated format", {'R', 'I', 'F', 'F', 0,   0,  0, 0, 'W', 'A', 'V',
                              'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,   1,   0}},
        {"ogg header only", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 60)},
        {"ogg signature then junk", {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // A fresh capture for each case, so the count below belongs to one decode.
        LogCapture log;
        EXPECT_FALSE(AudioClip::Decode(label, bytes));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("[Audio] Cannot decode the sound"), std::string::npos);
    }
}

TEST(AudioClip, DamagedOggPagesNeverCrash) {
    // Vorbis skips damaged pages, so a part may still decode; either way no crash, and a
    // failure says so once.
    auto ogg = ReadFixture("tone_stereo.ogg");
    // Changes every seventh byte of the last 600, 86 bytes in all, and leaves the start of the
    // file intact.
    for (std::size_t i = ogg.size() - 600; i < ogg.size(); i += 7) ogg[i] ^= 0x5A;
    LogCapture log;
    auto clip = AudioClip::Decode("damaged", ogg);
    EXPECT_EQ(log.Lines().size(), clip ? 0u : 1u);
    if (clip) {
        // Damage may change the length, but a result beyond twice the intact 11025 frames would be
        // wrong.
        EXPECT_LE(clip->samples(), 11025 * 2);
    }
}

TEST(AudioClip, MadeFromInt16FramesAndCleansItsData) {
    // Five values over two channels give two whole frames, and the trailing 7 is dropped. 16384 /
    // 32768 = 0.5.
    const std::int16_t pcm[] = {0, 16384, -16384, 32767, 7};  // last frame is partial
    AudioClip clip("made", 2, 44100, pcm);
    EXPECT_EQ(clip.samples(), 2);
    EXPECT_FLOAT_EQ(clip.data()[1], 0.5f);
    // NaN and infinity must become 0, since either would spoil any sum it is mixed into.
    AudioClip poisoned("nan", 1, 44100, std::vector<float>{NAN, INFINITY, 0.25f});
    EXPECT_EQ(poisoned.data()[0], 0.f);
    EXPECT_EQ(poisoned.data()[1], 0.f);
    EXPECT_EQ(poisoned.data()[2], 0.25f);
}
