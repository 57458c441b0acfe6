#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/services/INotifications.h"
#include "platform/services/NotificationShower.h"

namespace platform {

// Reminders on a desktop: the schedule lives in the data folder (so it outlives the
// run), and while the game runs a due reminder is shown once and marked delivered.
// Main thread; the schedule is looked at once a frame through the main-thread queue.
class DesktopNotifications : public engine::INotifications {
public:
    DesktopNotifications(std::filesystem::path scheduleFile,
                         std::unique_ptr<NotificationShower> shower);

    void Initialize() override;
    void CancelAllDisplayed() override {}
    void RegisterChannel(const engine::NotificationChannel& channel) override;
    engine::NotificationStatus Status(int id) override;
    void SendWithExplicitId(const engine::Notification& n, const std::string& channel,
                            int id) override;
    void UpdateScheduled(int id, const engine::Notification& n,
                         const std::string& channel) override;

    // Shows what is due at `now`; gives how many were shown.
    int ShowDue(std::chrono::system_clock::time_point now);

private:
    struct Entry {
        engine::Notification notification;
        std::string channel;
        engine::NotificationStatus status = engine::NotificationStatus::Scheduled;
    };
    void Load();
    void Save() const;
    void Watch();

    std::filesystem::path file_;
    std::unique_ptr<NotificationShower> shower_;
    std::map<int, Entry> schedule_;
    std::map<std::string, engine::NotificationChannel> channels_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool watching_ = false;
};

}  // namespace platform
