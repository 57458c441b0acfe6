#pragma once
#include <memory>

#include "platform/services/NotificationShower.h"

namespace platform {

// The desktop's notification service (libnotify); where the library or a notification
// daemon is missing, reminders are logged instead.
class LibnotifyShower : public NotificationShower {
public:
    // None when the desktop has no notification service.
    static std::unique_ptr<NotificationShower> Create(const std::string& appName);
    ~LibnotifyShower() override;
    void Show(const std::string& title, const std::string& text) override;

private:
    LibnotifyShower() = default;
};

}  // namespace platform
