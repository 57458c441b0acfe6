#pragma once
#include <string>

#include "engine/core/Math.h"

namespace game {

// A gameplay sound that follows a finger: the faster the finger moves, the louder and a
// little higher it sounds; at rest it falls silent, and after a short rest it stops. Every
// unit of distance the finger covers gives one faint haptic tick. The clip loops on the
// sound player's gameplay channel, so the sound switch and StopBattle reach it too.
class GestureSound {
public:
    struct Tuning {
        float fullSpeed = 14;      // world units per second heard at full volume
        float pitchRange = 0.08f;  // pitch runs from 1 - range (a crawl) to 1 + range
        float response = 0.06f;    // seconds the sound takes to catch up with the finger
        float restAfter = 0.25f;   // this long silent, the player is let go
        float tickEvery = 1;       // world units per haptic tick
        float quiet = 0.02f;       // volume under which the sound counts as silent
    };

    explicit GestureSound(std::string clipName) : GestureSound(std::move(clipName), Tuning{}) {}
    GestureSound(std::string clipName, Tuning tuning);

    // The finger went down at `at`; nothing sounds until it moves.
    void Begin(engine::Vec3 at);
    // The finger is at `at`, `dt` seconds after the last call.
    void Follow(engine::Vec3 at, float dt);
    // The finger lifted or the touch was cancelled: the sound stops at once.
    void End();

    float volume() const { return volume_; }
    float pitch() const { return pitch_; }
    int ticks() const { return ticks_; }
    bool active() const { return active_; }
    const std::string& clipName() const { return clip_; }

private:
    void Shape();

    std::string clip_;
    Tuning tuning_;
    engine::Vec3 last_{};
    float volume_ = 0;
    float pitch_ = 1;
    float travelled_ = 0;  // since the last tick
    float resting_ = 0;
    int ticks_ = 0;
    bool active_ = false;
};

}  // namespace game
