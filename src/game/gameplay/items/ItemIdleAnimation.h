#pragma once

namespace game {

// An item back at its origin rests: its skeleton, if it has one, plays "idle" once.
void ConnectItemIdleAnimation();

}  // namespace game
