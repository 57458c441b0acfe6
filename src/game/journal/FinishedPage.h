#pragma once
#include <ctime>
#include <string>

namespace game {

class Level;

// Draws the page of `level` as it looks now (tilted on the win screen, over nothing), at
// full size (a hundred pixels per unit of the page, the reference screen's scale), after
// the next step, and keeps it in the album with a thumbnail, its level and `now`.
void KeepFinishedPage(Level& level, std::time_t now);

// The file name of a picture of `level` made at `now`: "Level_2-20261225-183000".
std::string PictureName(const std::string& level, std::time_t now);

}  // namespace game
