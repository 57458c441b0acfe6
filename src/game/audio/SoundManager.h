#pragma once
#include <string_view>
namespace game {
class SoundManager {
public:
    static void Play(std::string_view) {}
};
}  // namespace game
