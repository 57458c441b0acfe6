#pragma once

namespace game {

// Makes every game component known to prefab files and Instantiate. Safe to call twice.
void RegisterGameComponents();

}  // namespace game
