/*
 * Takes notification calls and does nothing with them. The one answer it gives is Status, which
 * reads Unavailable whatever number is passed, so a caller can see that nothing is pending.
 */
#pragma once
#include "engine/services/INotifications.h"

namespace engine {

// No notification centre: nothing can be scheduled.
class NoNotifications : public INotifications {
public:
    void Initialize() override {}
    void CancelAllDisplayed() override {}
    void RegisterChannel(const NotificationChannel&) override {}
    NotificationStatus Status(int) override { return NotificationStatus::Unavailable; }
    void SendWithExplicitId(const Notification&, const std::string&, int) override {}
    void UpdateScheduled(int, const Notification&, const std::string&) override {}
};

}  // namespace engine
