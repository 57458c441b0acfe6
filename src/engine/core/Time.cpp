#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
float Time::timeScale() {
    return Engine::Current().time().timeScale;
}
void Time::timeScale(float scale) {
    Engine::Current().time().timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
    return Engine::Current().time().time;
}
double Time::unscaledTime() {
    return Engine::Current().time().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Engine::Current().time().realtimeSinceStartup;
}
std::int64_t Time::frameCount() {
    return Engine::Current().time().frameCount;
}
int Time::targetFrameRate() {
    return Engine::Current().time().targetFrameRate;
}
void Time::targetFrameRate(int fps) {
    Engine::Current().time().targetFrameRate = fps;
}

}  // namespace engine
