#include "engine/services/MainThreadPost.h"

#include "engine/core/World.h"

namespace engine {

void PostToMainThread(std::function<void()> action) {
    if (World::HasCurrent())
        World::Current().mainThread().Enqueue(std::move(action));
    else
        action();
}

}  // namespace engine
