#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a line of text may break: at spaces, and between any two Han, kana or Hangul
// characters (those scripts break between characters).
bool BreaksAnywhere(char32_t c);
bool IsBreakingSpace(char32_t c);

// The pieces of `text` no line break may split: its words, every character of the
// scripts that break anywhere on its own.
std::vector<std::string> UnbreakablePieces(std::string_view text);

}  // namespace engine
