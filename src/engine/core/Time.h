#pragma once
#include <cstdint>

namespace engine {

// The clocks of one engine. Game time is scaled and stands still at time scale 0;
// unscaled and real time always run.
struct TimeState {
    double time = 0;                  // game time since start, scaled
    double unscaledTime = 0;          // frame time since start, not scaled
    double realtimeSinceStartup = 0;  // wall time as the backend reported it
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;  // a long stall counts as at most this much
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the backend presents
};

// Read access for gameplay code: the clocks of the running engine.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void timeScale(float scale);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void targetFrameRate(int fps);
};

}  // namespace engine
