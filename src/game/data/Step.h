#pragma once
#include <cstdint>

namespace game {

// What a step contributes to the page. The numbers are stored in level templates and in
// the save file, so they never change.
enum class Step : std::int32_t {
    NONE = -1,
    BOOK_COVER = 0,
    SEALS = 4,
    COLOR_PAPER = 10,
    TEXTURE_CARD = 11,
    MAIN_POSTER = 12,
    STICKER = 13,
    TAPE = 14,
    TEXT_PAPER = 15,
    DECORATE = 16,
    GIF = 17,
};

}  // namespace game
