#pragma once
#include "platform/services/NotificationShower.h"

namespace platform {

// Headless runs: a due reminder becomes a log line.
class LogNotificationShower : public NotificationShower {
public:
    void Show(const std::string& title, const std::string& text) override;
};

}  // namespace platform
