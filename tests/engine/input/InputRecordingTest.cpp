/*
 * Checks the text form of a recording in both directions: what is written reads back equal, and
 * damaged text is refused with a message saying where. The text has a version line, a seed line
 * and a start line, then numbered frames with their events, and a closing line with the frame
 * count. That count and the frame numbers let the parser notice lost or reordered lines.
 */
#include "engine/input/InputRecording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Kind = RecordedEvent::Kind;

namespace {

InputRecording Sample() {
    InputRecording r;
    // The largest unsigned 64-bit value; read through a double it would lose its low digits.
    r.seed = 18446744073709551615ull;
    r.level = 3;
    r.step = 2;
    // A sixtieth, like the third further down, has no finite decimal form, so it compares equal
    // only if enough digits are written. The frame also has no events, which must not make it
    // vanish.
    r.frames.push_back({1.0 / 60, {}});
    r.frames.push_back({0.0166,
                        {{Kind::TouchDown, 0, {270.25f, 480.1f}},
                         {Kind::MouseDown, 0, {1.0f / 3, 959.999f}},
                         {Kind::Modifiers, 5},
                         {Kind::KeyDown, 0, {}, 0, "Escape"}}});
    r.frames.push_back({0.02,
                        {{Kind::TouchMove, 0, {-3, 1e-7f}},
                         {Kind::TouchUp, 0, {300, 500}},
                         {Kind::TouchCancel, 7},
                         {Kind::MouseMove, 0, {10, 20}},
                         {Kind::MouseUp, 2, {10, 20}},
                         {Kind::Wheel, 0, {}, -1.5f},
                         {Kind::KeyUp, 0, {}, 0, "F9"}}});
    return r;
}

TEST(InputRecording, ReadsBackExactlyWhatWasWritten) {
    InputRecording r = Sample();
    std::string text = WriteRecording(r);
    Result<InputRecording> back = ParseRecording(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), r);
    // Writing the parsed copy again has to give the same characters, so the format has one
    // spelling per recording.
    EXPECT_EQ(WriteRecording(back.value()), text);
}

TEST(InputRecording, EveryCutOffCopyIsRefused) {
    std::string text = WriteRecording(Sample());
    // Runs from the empty text to the one lacking only its final character, so even a cut inside
    // the closing line must be noticed.
    for (std::size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(ParseRecording(text.substr(0, n)).ok()) << "cut at " << n;
}

TEST(InputRecording, DamagedLinesAreRefusedWithTheirLineNumber) {
    const std::string head = "pagecraft-input 1\nseed 1\nstart 0 0\nf 0 0.016\n";
    struct Case {
        std::string text;
        std::string error;
    };
    // Each text carries one kind of damage, such as a coordinate that is not finite, button 3,
    // modifiers 8 or a frame 2 straight after frame 0. The parser stops at it, so the message
    // names that line.
    const std::vector<Case> cases = {
        {"pagecraft-input 2\nseed 1\nstart 0 0\nend 0\n", "line 1: not a Pagecraft"},
        {head + "td 0 1\nend 1\n", "line 5: bad 'td' event"},
        {head + "td 0 nan 1\nend 1\n", "line 5: bad 'td' event"},
        {head + "td 0 inf 1\nend 1\n", "line 5: bad 'td' event"},
        {head + "md 3 1 1\nend 1\n", "line 5: bad 'md' event"},
        {head + "mod 8\nend 1\n", "line 5: bad 'mod' event"},
        {head + "kd Esc;rm\nend 1\n", "line 5: bad 'kd' event"},
        {head + "zz 1\nend 1\n", "line 5: unknown entry 'zz'"},
        {head + "f 2 0.016\nend 2\n", "line 5: frame out of order"},
        {head + "f 1 -1\nend 2\n", "line 5: frame length out of range"},
        {head + "end 2\n", "line 5: frame count does not match"},
        {head + "end 1\nf 1 0.1\n", "line 6: text after the end"},
        {head + "\nend 1\n", "line 5: empty line"},
        {"pagecraft-input 1\nseed 1\nstart 0 0\ntd 0 1 1\nend 0\n", "line 4: event before"},
        {"pagecraft-input 1\nseed -1\nstart 0 0\nend 0\n", "line 2: bad seed line"},
        {"pagecraft-input 1\nseed 1\nstart 0 -1\nend 0\n", "line 3: bad start line"},
        {"pagecraft-input 1\nstart 0 0\nend 0\n", "no seed or start line"},
    };
    for (const Case& c : cases) {
        Result<InputRecording> r = ParseRecording(c.text);
        // Stops the test on an accepted text, since a successful result has no error to read
        // below.
        ASSERT_FALSE(r.ok()) << c.text;
        // Searches for a part of the message, so the wording around it may change without breaking
        // the case.
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.text << " -> " << r.error();
    }
}

}  // namespace
