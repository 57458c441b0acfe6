#include "engine/tween/TweenManager.h"

namespace engine {
void TweenManager::Advance(const TimeState&) {}
void TweenManager::Clear() {}
}  // namespace engine
