#pragma once
#include <cstdint>

namespace game {

// What unlocks a catalogue entry. The numbers are stored in the save file.
enum class UnlockType : std::int32_t {
    None = 0,
    Gold = 1,
    Gem = 2,
    Ads = 3,
    Star = 4,
    All = 9999,
};

}  // namespace game
