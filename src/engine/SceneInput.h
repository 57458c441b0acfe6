#pragma once

namespace engine {

struct InputHooks;

// Connects the input layer to the scene: screen points become world points through the
// main camera, the interface's event system answers "over the interface" and takes the
// fingers, and colliders stack by their sprites' sorting layer and order.
void ConnectInputToScene(InputHooks& hooks);

}  // namespace engine
