/*
 * Tests the desktop reminder schedule, which is kept in a JSON file and shown through a
 * NotificationShower. A recorder stands in for the desktop and notes what would have appeared. The
 * tests pass the time to ShowDue themselves, so no test waits for a reminder. One test reopens the
 * file to prove that the schedule and the delivered marks last; the other loads damaged files and
 * checks what is dropped, logged and kept.
 */
#include "platform/services/DesktopNotifications.h"

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "support/HeadlessWorld.h"

namespace {

// Writes into a vector it does not own, which must outlive the notifier. Because the list is
// outside, two notifiers in turn can add to it, and it can still be read when they are gone.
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
    // Read once, so both fire times and the ShowDue calls count from the same moment.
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
    // Built from the file alone, as on a next start of the game.
    platform::DesktopNotifications again(file, std::make_unique<Recorder>(&shown));
    EXPECT_EQ(again.Status(10002), NotificationStatus::Scheduled);
    // At two hours the reminder set for one hour is due and the one for 72 hours is not. The
    // second call shows nothing, as the first marked it delivered.
    EXPECT_EQ(again.ShowDue(now + std::chrono::hours(2)), 1);
    EXPECT_EQ(again.ShowDue(now + std::chrono::hours(2)), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"Pagecraft|soon"});
    EXPECT_EQ(again.Status(10001), NotificationStatus::Delivered);
    // A further load still says delivered, so the mark reached the file. Only Status is asked, so
    // no shower is given.
    EXPECT_EQ(platform::DesktopNotifications(file, nullptr).Status(10001),
              NotificationStatus::Delivered);
}

}  // namespace

// A hand-edited or damaged schedule: each bad reminder is dropped with one line naming the
// file and the field, the good ones stay, and a schedule with nothing usable is kept aside.
TEST(DesktopNotifications, DamagedRemindersAreDroppedWithOneLineEach) {
    struct Case {
        const char* entry;
        const char* field;
    };
    // Each entry breaks one rule. 4294967296 is 2^32, one more than an unsigned 32-bit id can
    // hold, and -5 is a number but no usable time.
    const Case cases[] = {
        {R"({"id": 2, "title": 5, "fireTime": 100})", "title is not text"},
        {R"({"id": 2, "text": [], "fireTime": 100})", "text is not text"},
        {R"({"id": 2, "channel": {}, "fireTime": 100})", "channel is not text"},
        {R"({"id": 2, "delivered": "yes", "fireTime": 100})", "delivered is not true or false"},
        {R"({"id": 2, "fireTime": "soon"})", "fireTime is not a time"},
        {R"({"id": 2, "fireTime": 9300000000000})", "fireTime is not a time"},  // past 2262
        {R"({"id": 2, "fireTime": -5})", "fireTime is not a time"},
        {R"({"id": 4294967296, "fireTime": 100})", "id is not a whole number"},
        {R"(7)", "not an object"},
    };
    HeadlessWorld world;
    const auto file = world.dataFolder() / "reminders.json";
    // A sound neighbour for each bad entry: it has to survive the load, which shows that one bad
    // reminder does not cost the whole schedule.
    const std::string good = R"({"id": 1, "title": "t", "text": "x", "fireTime": 100})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::DataWriter::Global().Flush();  // the last case's schedule is written first
        ASSERT_TRUE(engine::WriteFileAtomically(file, "[" + good + "," + c.entry + "]"));
        // Clears earlier lines, so the count below belongs to this load alone.
        world.logs().Clear();
        std::vector<std::string> shown;
        platform::DesktopNotifications n(file, std::make_unique<Recorder>(&shown));
        const auto lines = world.logs().Containing(c.field);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("reminders.json"), std::string::npos) << lines[0].text;
        EXPECT_EQ(n.Status(1), engine::NotificationStatus::Scheduled);
        EXPECT_EQ(n.Status(2), engine::NotificationStatus::Unknown);
        // The good reminder's time has long passed, yet loading leaves it scheduled; it is shown
        // when ShowDue is called.
        EXPECT_EQ(n.ShowDue(std::chrono::system_clock::from_time_t(200)), 1) << "not at once";
    }
    engine::DataWriter::Global().Flush();
    // The only entry has a time far out of range, so nothing in the file can be used.
    ASSERT_TRUE(engine::WriteFileAtomically(file, R"([{"id": 1, "fireTime": 1e300}])"));
    platform::DesktopNotifications none(file, nullptr);
    EXPECT_EQ(none.Status(1), engine::NotificationStatus::Unknown);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad")) << "nothing usable: kept aside";
}
