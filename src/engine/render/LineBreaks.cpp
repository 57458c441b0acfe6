/*
 * Splits text in one pass over its code points: ordinary characters gather in a word, which a
 * space, a character that breaks anywhere or the end of the text closes.
 */
#include "engine/render/LineBreaks.h"

#include "engine/render/Utf8.h"

namespace engine {

bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == 0x3000;
}

std::vector<std::string> UnbreakablePieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::u32string word;
    auto flush = [&] {
        // Runs of spaces find the word empty here and add no piece.
        if (!word.empty()) pieces.push_back(EncodeUtf8(word));
        word.clear();
    };
    for (char32_t c : DecodeUtf8(text)) {
        // Spaces are tested first because U+3000 also lies in the first range of BreaksAnywhere
        // and would otherwise become a piece.
        if (IsBreakingSpace(c)) {
            flush();
        } else if (BreaksAnywhere(c)) {
            flush();
            pieces.push_back(EncodeUtf8(std::u32string(1, c)));
        } else {
            word.push_back(c);
        }
    }
    flush();
    return pieces;
}

}  // namespace engine
