#include "engine/services/MainThreadPost.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void PostToMainThread(std::function<void()> action) {
    // Running it at once would answer inside the call that asked; with no frame to come,
    // there is nowhere to keep it.
    if (!World::HasCurrent()) {
        Log::Error("[MainThread] no engine is running: a posted action is dropped");
        return;
    }
    World::Current().mainThread().Enqueue(std::move(action));
}

}  // namespace engine
