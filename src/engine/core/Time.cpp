/*
 * Forwards every read and write to the TimeState of the current World, so values follow whichever
 * world is current, and a world must exist before any call.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::deltaTime() {
    return World::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime;
}
float Time::timeScale() {
    return World::Current().time().timeScale;
}
// A negative scale is stored as 0: -0.5 stops game time instead of running it backwards.
void Time::timeScale(float scale) {
    World::Current().time().timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
    return World::Current().time().time;
}
double Time::unscaledTime() {
    return World::Current().time().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return World::Current().time().realtimeSinceStartup;
}
std::int64_t Time::frameCount() {
    return World::Current().time().frameCount;
}
int Time::targetFrameRate() {
    return World::Current().time().targetFrameRate;
}
void Time::targetFrameRate(int fps) {
    World::Current().time().targetFrameRate = fps;
}

}  // namespace engine
