/*
 * Converts between UTF-8 bytes and code points. Decoding checks each sequence and moves at least
 * one byte every round, so it ends on any input; encoding picks the byte count from the size of
 * the value alone.
 */
#include "engine/render/Utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};  // below: an overlong form
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // The whole sequence must fit in the text before its later bytes are read; one cut off at
        // the end is bad from its lead byte.
        bool ok = extra >= 0 && i + extra < text.size();
        // The mask strips the length marker from the lead. E2 82 AC has extra = 2: E2 & 1F is 2,
        // then 2 << 6 | 02 is 0x82, and 0x82 << 6 | 2C is U+20AC.
        char32_t cp = ok ? lead & (0x7F >> extra) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c >> 6) == 0x2;
            cp = (cp << 6) | (c & 0x3F);
        }
        // `ok` must come first, since extra may be -1 and would index before the table. C0 80
        // decodes to 0, below 0x80, and is refused as overlong.
        ok = ok && cp >= kSmallest[extra] && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
        out.push_back(ok ? cp : U'\uFFFD');
        // A bad sequence gives up one byte only, so good text right after it survives: E2 41 gives
        // U+FFFD, then 'A'.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
