/*
 * Defines the interface through which the game registers channels, schedules reminders under
 * integer ids and asks where each one stands. A notification carries no channel of its own: the
 * channel is named in the call that sends or updates it.
 */
#pragma once
#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace engine {

// Where a scheduled notification stands.
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

template <>
struct EnumNames<NotificationStatus> {
    using E = NotificationStatus;
    // The array size is written out, so a new status needs the 4 raised together with its entry.
    static constexpr std::array<std::pair<std::string_view, E>, 4> values{
        {{"Unavailable", E::Unavailable},
         {"Unknown", E::Unknown},
         {"Scheduled", E::Scheduled},
         {"Delivered", E::Delivered}}};
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // None 0, Low 2, Default 3, High 4
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = true;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // A point on the wall clock, not a delay; left unset it is the clock's epoch.
    std::chrono::system_clock::time_point fireTime;
};

// The device's local notifications: reminders shown at a time even while the game runs.
class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void Initialize() = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual NotificationStatus Status(int id) = 0;
    // The caller picks the id and must remember it, since Status and UpdateScheduled find the
    // notification by that number.
    virtual void SendWithExplicitId(const Notification& n, const std::string& channel, int id) = 0;
    virtual void UpdateScheduled(int id, const Notification& n, const std::string& channel) = 0;
};

}  // namespace engine
