/*
 * Counts down in LateUpdate and recycles the object when its time is up.
 */
#include "game/util/SelfRecycle.h"

#include "engine/core/Time.h"
#include "game/util/ObjectPool.h"

namespace game {

void SelfRecycle::LateUpdate() {
    currentTime -= engine::Time::deltaTime();
    // An inactive object may be waiting already, and a second hand-back would destroy it.
    if (currentTime <= 0 && gameObject().activeInHierarchy()) ObjectPool::Recycle(&gameObject());
}

}  // namespace game
