#include "platform/services/DesktopNotifications.h"

#include <gtest/gtest.h>

#include "support/HeadlessWorld.h"

namespace {

struct Recorder : platform::NotificationShower {
    std::vector<std::string>* shown;
    explicit Recorder(std::vector<std::string>* s) : shown(s) {}
    void Show(const std::string& title, const std::string& text) override {
        shown->push_back(title + "|" + text);
    }
};

TEST(DesktopNotifications, DueReminderShownOnceAndScheduleOutlivesTheRun) {
    HeadlessWorld world;
    using engine::NotificationStatus;
    const auto file = world.dataFolder() / "reminders.json";
    const auto now = std::chrono::system_clock::now();
    std::vector<std::string> shown;
    {
        platform::DesktopNotifications n(file, std::make_unique<Recorder>(&shown));
        n.SendWithExplicitId(
            {.title = "Pagecraft", .text = "soon", .fireTime = now + std::chrono::hours(1)},
            "LocalPush", 10001);
        n.SendWithExplicitId(
            {.title = "Pagecraft", .text = "later", .fireTime = now + std::chrono::hours(72)},
            "LocalPush", 10002);
        EXPECT_EQ(n.Status(10001), NotificationStatus::Scheduled);
        EXPECT_EQ(n.Status(10003), NotificationStatus::Unknown);
    }
    platform::DesktopNotifications again(file, std::make_unique<Recorder>(&shown));
    EXPECT_EQ(again.Status(10002), NotificationStatus::Scheduled);
    EXPECT_EQ(again.ShowDue(now + std::chrono::hours(2)), 1);
    EXPECT_EQ(again.ShowDue(now + std::chrono::hours(2)), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"Pagecraft|soon"});
    EXPECT_EQ(again.Status(10001), NotificationStatus::Delivered);
    EXPECT_EQ(platform::DesktopNotifications(file, nullptr).Status(10001),
              NotificationStatus::Delivered);
}

}  // namespace
