#pragma once
#include <string_view>

namespace game {

// Gameplay sounds; a member's name is the name of its clip under Sounds/GamePlay.
enum class SoundName {
    Ripping_paper = 0,
    Peel_plastic_off = 1,
    Peel_paper = 2,
    Stamp_cover_book = 3,
    Tape = 4,
    Tear_paper = 5,
};

// The clip name of `name`; empty for a value outside the list.
constexpr std::string_view ToString(SoundName name) {
    switch (name) {
        case SoundName::Ripping_paper:
            return "Ripping_paper";
        case SoundName::Peel_plastic_off:
            return "Peel_plastic_off";
        case SoundName::Peel_paper:
            return "Peel_paper";
        case SoundName::Stamp_cover_book:
            return "Stamp_cover_book";
        case SoundName::Tape:
            return "Tape";
        case SoundName::Tear_paper:
            return "Tear_paper";
    }
    return {};
}

}  // namespace game
