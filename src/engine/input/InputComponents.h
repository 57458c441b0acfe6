#pragma once

namespace engine {

// Makes the gesture, collider and 2D button components known to prefab files and
// Instantiate. Safe to call twice.
void RegisterInputComponents();

}  // namespace engine
