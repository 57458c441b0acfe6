/*
 * Runs each timed callback as a coroutine on the singleton; the handle from DelayCall is what
 * StopDelayCall needs to cancel it.
 */
#include "game/util/TimerManager.h"

namespace game {

engine::RoutineHandle TimerManager::DelayCall(float time, std::function<void()> callback,
                                              bool isRepeat) {
    return Instance()->StartCoroutine(Run(time, std::move(callback), isRepeat));
}

void TimerManager::StopDelayCall(const engine::RoutineHandle& handle) {
    // When Existing() gives null, the stop request does nothing.
    if (auto* timers = Existing()) timers->StopCoroutine(handle);
}

engine::Routine TimerManager::Run(float time, std::function<void()> callback, bool isRepeat) {
    if (time < 0) co_return;
    if (time == 0) co_await engine::EndOfFrame{};
    do {
        co_await engine::WaitRealtime{time};
        if (callback) callback();
    } while (isRepeat);
}

}  // namespace game
