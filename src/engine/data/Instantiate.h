#pragma once
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

// Copies a whole object tree with its registered components and their fields. References
// that point inside the tree point at the copies; others keep their target. The copy
// goes under `parent` (none: the scene root) keeping its local placement, and wakes
// there if it is active.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

// The same copy, left outside every scene (for templates).
std::shared_ptr<GameObject> CloneDetached(const GameObject& original);

}  // namespace engine
