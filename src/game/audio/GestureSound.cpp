/*
 * Turns finger movement into the volume and pitch of a looping clip, plus haptic ticks by
 * distance. Begin sets the starting point, Follow updates the levels and lets Shape start, adjust
 * or stop the player, and End resets everything but the tick count.
 */
#include "game/audio/GestureSound.h"

#include <algorithm>
#include <cmath>

#include "game/audio/SoundManager.h"
#include "game/audio/VibrateManager.h"

namespace game {

GestureSound::GestureSound(std::string clipName, Tuning tuning)
    : clip_(std::move(clipName)), tuning_(tuning) {}

void GestureSound::Begin(engine::Vec3 at) {
    End();
    last_ = at;
    active_ = true;
}

void GestureSound::Follow(engine::Vec3 at, float dt) {
    if (!active_) return;
    // Depth is ignored; only movement in the x-y plane counts.
    const engine::Vec3 step{at.x - last_.x, at.y - last_.y, 0};
    const float moved = step.Length();
    last_ = at;
    travelled_ += moved;
    // The remainder carries over: with tickEvery 1, 0.4 left over plus 2.3 moved gives two ticks
    // and leaves 0.7. A zero tickEvery would loop forever without the first test.
    while (tuning_.tickEvery > 0 && travelled_ >= tuning_.tickEvery) {
        travelled_ -= tuning_.tickEvery;
        ++ticks_;
        VibrateManager::Tick();
    }
    // Distance is counted even when no time has passed, but speed would divide by zero.
    if (!(dt > 0)) return;
    const float speed = moved / dt;
    const float target = std::clamp(speed / tuning_.fullSpeed, 0.f, 1.f);
    // Follow the finger smoothly: a one-pole lag of `response` seconds.
    const float k = tuning_.response > 0 ? 1 - std::exp(-dt / tuning_.response) : 1.f;
    volume_ += (target - volume_) * k;
    // With the default range, volume 0 gives pitch 0.92 and volume 1 gives 1.08.
    pitch_ = 1 + tuning_.pitchRange * (2 * volume_ - 1);
    resting_ = volume_ < tuning_.quiet ? resting_ + dt : 0;
    Shape();
}

void GestureSound::End() {
    if (active_ || SoundManager::BattleSource(clip_)) SoundManager::StopBattle(clip_);
    active_ = false;
    volume_ = 0;
    pitch_ = 1;
    resting_ = 0;
    travelled_ = 0;
}

void GestureSound::Shape() {
    auto source = SoundManager::BattleSource(clip_);
    if (resting_ >= tuning_.restAfter) {
        if (source) SoundManager::StopBattle(clip_);
        return;
    }
    // After a rest the player starts again only once the volume is back at `quiet`.
    if (!source && volume_ >= tuning_.quiet) {
        SoundManager::PlayBattle(clip_, true);
        source = SoundManager::BattleSource(clip_);
    }
    if (!source) return;
    source->volume(volume_);
    source->pitch(pitch_);
}

}  // namespace game
