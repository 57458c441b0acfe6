/*
 * Keeps notifications in a map by id, along with how often each was sent or updated. Game code
 * schedules through the interface, and a test changes an entry's status to play a delivery.
 */
#pragma once
#include <map>
#include <string>

#include "engine/services/INotifications.h"

// A notification centre that keeps its schedule in memory; the test marks deliveries.
class FakeNotifications : public engine::INotifications {
public:
    struct Entry {
        engine::Notification notification;
        engine::NotificationStatus status = engine::NotificationStatus::Scheduled;
        int sends = 0;
        int updates = 0;
    };
    std::map<int, Entry> scheduled;
    int cancels = 0;
    std::string channel;

    void Initialize() override {}
    // Only counted; the schedule stays as it is.
    void CancelAllDisplayed() override { ++cancels; }
    void RegisterChannel(const engine::NotificationChannel& c) override { channel = c.id; }
    engine::NotificationStatus Status(int id) override {
        // A lookup with find adds no entry, so asking about an unknown id leaves the map
        // unchanged.
        auto it = scheduled.find(id);
        return it == scheduled.end() ? engine::NotificationStatus::Unknown : it->second.status;
    }
    void SendWithExplicitId(const engine::Notification& n, const std::string&, int id) override {
        // Sending again under an id replaces the content and resets the status: two sends with id
        // 7 leave one entry with `sends` at 2.
        auto& e = scheduled[id];
        e.notification = n;
        e.status = engine::NotificationStatus::Scheduled;
        ++e.sends;
    }
    void UpdateScheduled(int id, const engine::Notification& n, const std::string&) override {
        // Leaves the status alone. An unknown id gains an entry whose `sends` stays 0.
        auto& e = scheduled[id];
        e.notification = n;
        ++e.updates;
    }
};
