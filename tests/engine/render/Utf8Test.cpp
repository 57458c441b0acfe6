/*
 * Checks that DecodeUtf8 turns bytes into code points, marking malformed ones with U+FFFD, and
 * that EncodeUtf8 reverses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.h"

namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachBadByte) {
    // The number of marks counts too: the three bytes of a surrogate give three. The last input is
    // split in two literals because a "b" straight after \xFF would be read as part of the hex
    // escape.
    const std::vector<std::pair<std::string, std::u32string>> cases = {
        {"abc", U"abc"},
        {"\xC3\xA0 \xE1\xBB\x93", U"\u00E0 \u1ED3"},  // Vietnamese
        {"\xE4\xBD\xA0\xEC\x95\x88", U"\u4F60\uC548"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},                      // cut short at the end
        {"\xE4\xBDx", U"\uFFFD\uFFFDx"},          // cut short in the middle
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(engine::DecodeUtf8(in), out) << in;
}

TEST(Utf8, EncodeUndoesDecode) {
    // Mixes sequences of one to four bytes. Only valid text can make the round trip, since a
    // U+FFFD no longer tells which byte it replaced.
    std::string text = "Pagecraft — Привет — Xin chào — 你好 — こんにちは — 안녕 😀";
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8(text)), text);
}

}  // namespace
