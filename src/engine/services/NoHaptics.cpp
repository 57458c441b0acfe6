/*
 * Both vibrate calls end in Skip, whose told_ flag keeps the log to one line per object.
 */
#include "engine/services/NoHaptics.h"

#include "engine/core/Log.h"

namespace engine {

void NoHaptics::Vibrate(int, float) {
    Skip();
}

void NoHaptics::VibratePattern(std::span<const int>, float) {
    Skip();
}

void NoHaptics::Skip() {
    if (told_) return;
    told_ = true;
    Log::Info("[Haptics] No device that can vibrate; vibration is skipped");
}

}  // namespace engine
