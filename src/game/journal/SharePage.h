#pragma once
#include "game/data/Album.h"

namespace game {

// Hands the picture of `page` to the player through the platform (a desktop writes it
// into the pictures folder, a phone would share it) and tells where it went in a toast,
// or that it could not; false then.
bool SharePage(const Album::Page& page);

}  // namespace game
