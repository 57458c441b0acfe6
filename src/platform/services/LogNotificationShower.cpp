/*
 * Writes a reminder's title and text to the log at info level.
 */
#include "platform/services/LogNotificationShower.h"

#include "engine/core/Log.h"

namespace platform {

void LogNotificationShower::Show(const std::string& title, const std::string& text) {
    engine::Log::InfoF("[Notify] shown: {} - {}", title, text);
}

}  // namespace platform
