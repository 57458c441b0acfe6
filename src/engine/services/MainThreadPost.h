#pragma once
#include <functional>

namespace engine {

// Runs `action` on the main thread at the start of the next frame of the current engine;
// with no engine running it is never run (logged as an error). Call from the main thread: services
// use it so that an answer never arrives inside the call that asked for it.
void PostToMainThread(std::function<void()> action);

}  // namespace engine
