#include "engine/services/MainThreadPost.h"

#include "engine/loop/Engine.h"

namespace engine {

void PostToMainThread(std::function<void()> action) {
    if (Engine::HasCurrent())
        Engine::Current().mainThread().Enqueue(std::move(action));
    else
        action();
}

}  // namespace engine
