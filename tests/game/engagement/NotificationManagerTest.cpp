/*
 * Checks when reminders fire, which texts they carry and how they are rescheduled. FireTime is
 * tested on its own with fixed local times, while the other tests go through a fake notification
 * service that records sends and updates by id. The random choice of text is replaced through
 * SetPicker, which stays in force until it is set again, so each test sets its own.
 */
#include "game/engagement/NotificationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/data/BuildSettings.h"
#include "support/ServicesWorld.h"

using game::Mobile_Notification;
using game::NotificationManager;
using SystemClock = std::chrono::system_clock;

namespace {

// Local wall time as a point on the system clock.
SystemClock::time_point Local(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out whether summer time applies on that date; 0 would
    // shift summer dates by an hour.
    t.tm_isdst = -1;
    return SystemClock::from_time_t(std::mktime(&t));
}

// Runs with the zone set to `zone`, and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // Copied into a string at once, because the setenv below may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        // old_ is empty if TZ was not set before, and then the variable has to be removed again.
        if (old_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", old_.c_str(), 1);
        tzset();
    }

private:
    std::string old_;
};

TEST(NotificationManager, FireTimesAreEightOClockOnCalendarDays) {
    // Must come before the first Local() call, since mktime reads the zone in force at that
    // moment.
    ZoneScope zone("Europe/Berlin");
    struct Case {
        SystemClock::time_point now;
        int days;
        SystemClock::time_point expected;
    };
    // The days are calendar days, not spans of 24 hours. Between 28 and 29 March Berlin skips an
    // hour, so adding 24 hours to 08:00 would give 09:00, and in October it would give 07:00.
    for (const Case& c : {
             Case{Local(2026, 6, 10, 23, 59), 1, Local(2026, 6, 11, 8, 0)},
             Case{Local(2026, 6, 10, 0, 0), 3, Local(2026, 6, 13, 8, 0)},
             Case{Local(2026, 12, 28, 12, 0), 7, Local(2027, 1, 4, 8, 0)},
             // Across the spring change: still 08:00 on the wall clock.
             Case{Local(2026, 3, 28, 22, 0), 1, Local(2026, 3, 29, 8, 0)},
             Case{Local(2026, 10, 24, 22, 0), 1, Local(2026, 10, 25, 8, 0)},
         })
        EXPECT_EQ(NotificationManager::FireTime(c.now, c.days, 8), c.expected);
    // From 23:59 to 08:00 is 481 minutes, so "one day" can be little more than eight hours away.
    const auto late = Local(2026, 6, 10, 23, 59);
    EXPECT_EQ(NotificationManager::FireTime(late, 1, 8) - late, std::chrono::minutes(8 * 60 + 1));
}

TEST(NotificationManager, SchedulesThreeRemindersAndReschedulesDelivered) {
    ServicesWorld world;
    NotificationManager::SetPicker([](int) { return 0; });
    NotificationManager::SetupLocalPush();
    ASSERT_EQ(world.notifications->scheduled.size(), 3u);
    for (int id : {Mobile_Notification::D1_Push_Id, Mobile_Notification::D3_Push_Id,
                   Mobile_Notification::D7_Push_Id})
        EXPECT_EQ(world.notifications->scheduled[id].sends, 1);
    // A delivered D1 has to be sent again, while D3 is still waiting and is only updated in place.
    world.notifications->scheduled[Mobile_Notification::D1_Push_Id].status =
        engine::NotificationStatus::Delivered;
    NotificationManager::SetupLocalPush();
    EXPECT_EQ(world.notifications->scheduled[Mobile_Notification::D1_Push_Id].sends, 2);
    EXPECT_EQ(world.notifications->scheduled[Mobile_Notification::D3_Push_Id].updates, 1);
    EXPECT_EQ(world.notifications->scheduled[Mobile_Notification::D1_Push_Id].status,
              engine::NotificationStatus::Scheduled);
}

TEST(NotificationManager, TextsAndTitles) {
    ServicesWorld world;
    struct Case {
        int pick;
        std::string title;
    };
    for (const Case& c : {Case{0, std::string(Mobile_Notification::title_1)},
                          Case{1, std::string(Mobile_Notification::title_2)},
                          Case{2, game::BuildSettings::Get().productName},
                          Case{5, game::BuildSettings::Get().productName}}) {
        // Static, so that the lambda can read it without a capture. The lambda limits the pick to
        // n - 1, so 5 becomes the last choice.
        static int pick;
        pick = c.pick;
        NotificationManager::SetPicker([](int n) { return std::min(pick, n - 1); });
        NotificationManager::SetupPushNotify(Mobile_Notification::D1_Push_Id, 1, 8);
        EXPECT_EQ(
            world.notifications->scheduled[Mobile_Notification::D1_Push_Id].notification.title,
            c.title);
    }
    // The loop's picker is still installed, so the pick is fixed at 0 again.
    NotificationManager::SetPicker([](int) { return 0; });
    NotificationManager::SetupPushNotify(Mobile_Notification::D1_Push_Id, 1, 8);
    // No level passed yet: never "you pass level 0".
    EXPECT_EQ(world.notifications->scheduled[Mobile_Notification::D1_Push_Id].notification.text,
              Mobile_Notification::content_2);
}

}  // namespace
