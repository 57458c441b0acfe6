/*
 * Schedules local reminders, each under a fixed id. SetupPushNotify draws a text and a title,
 * works out the local fire time, and then sends or moves the reminder depending on the status the
 * service reports for its id. The random draw and the clock go through per-session state that
 * tests can replace. Initialize registers the channel that the reminders are sent on, so it
 * belongs before any scheduling.
 */
#include "game/engagement/NotificationManager.h"

#include <ctime>
#include <random>

#include "engine/core/Log.h"
#include "engine/services/INotifications.h"
#include "engine/services/Services.h"
#include "game/data/BuildSettings.h"
#include "game/data/DataManager.h"

namespace game {
namespace {

using SystemClock = std::chrono::system_clock;

// How this session draws its texts and reads the clock; tests fix both.
struct Draws {
    // Null in either pointer means the real source: the generator below or the system clock.
    int (*pick)(int) = nullptr;
    SystemClock::time_point (*now)() = nullptr;
    std::mt19937 random{std::random_device{}()};
};

// Gives an index from 0 to n - 1; the distribution includes both ends, hence the n - 1. n must be
// at least 1.
int Pick(int n) {
    Draws& draws = Session<Draws>();
    if (draws.pick) return draws.pick(n);
    return std::uniform_int_distribution<int>(0, n - 1)(draws.random);
}

SystemClock::time_point Now() {
    Draws& draws = Session<Draws>();
    return draws.now ? draws.now() : SystemClock::now();
}

std::vector<std::string> Strings(std::initializer_list<std::string_view> list) {
    return {list.begin(), list.end()};
}

std::string Printable(SystemClock::time_point t) {
    const std::time_t c = SystemClock::to_time_t(t);
    std::tm local{};
    localtime_r(&c, &local);
    // The format fills 19 characters plus the terminator for a four-digit year, so 32 bytes are
    // enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

using M = Mobile_Notification;

const std::vector<std::string>& NotificationManager::normalCotent() {
    static const auto list = Strings({M::content_1, M::content_2, M::content_3});
    return list;
}
const std::vector<std::string>& NotificationManager::normalTitle() {
    static const auto list = Strings({M::title_1, M::title_2, "", "", "", ""});
    return list;
}
const std::vector<std::string>& NotificationManager::dailyrewardCotent() {
    static const auto list = Strings({M::content_1, M::content_3});
    return list;
}
const std::vector<std::string>& NotificationManager::dailyrewardTitle() {
    return normalTitle();
}

void NotificationManager::SetPicker(int (*pick)(int)) {
    Session<Draws>().pick = pick;
}
void NotificationManager::SetNow(SystemClock::time_point (*now)()) {
    Session<Draws>().now = now;
}

void NotificationManager::Awake() {
    auto& live = Live<NotificationManager>();
    // The first instance to wake keeps the slot; a later one stays unregistered, and Start then
    // does nothing for it.
    if (!live) live.Reset(this);
}

void NotificationManager::OnDestroy() {
    if (Live<NotificationManager>().Get() == this) Live<NotificationManager>().Reset();
}

void NotificationManager::Start() {
    if (Live<NotificationManager>().Get() == this) Initialize();
}

void NotificationManager::Initialize() {
    engine::INotifications& service = engine::Services::Notifications();
    service.Initialize();
    service.CancelAllDisplayed();
    // The id must be the same kChannelId that SetupPushNotify sends with.
    service.RegisterChannel({.id = std::string(kChannelId),
                             .name = "Default Channel",
                             .description = "Generic notifications"});
}

void NotificationManager::SetupLocalPush() {
    // The ids are fixed, so calling this again moves the pending reminders instead of adding three
    // more.
    SetupPushNotify(M::D1_Push_Id, 1, 8);
    SetupPushNotify(M::D3_Push_Id, 3, 8);
    SetupPushNotify(M::D7_Push_Id, 7, 8);
}

SystemClock::time_point NotificationManager::FireTime(SystemClock::time_point now, int days,
                                                      int hours) {
    const std::time_t c = SystemClock::to_time_t(now);
    std::tm local{};
    localtime_r(&c, &local);
    // The day may run past the end of the month, because mktime normalises it: 31 January plus 1
    // day is day 32, which becomes 1 February. Counting in calendar days rather than adding
    // 24-hour spans keeps the wall-clock hour across a daylight-saving change.
    local.tm_mday += days;
    local.tm_hour = hours;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // whichever offset holds on that day
    return SystemClock::from_time_t(std::mktime(&local));
}

void NotificationManager::SetupPushNotify(int notificationId, int days, int hours) {
    const bool daily = notificationId == M::Daily_Push_Id;
    const auto& contents = daily ? dailyrewardCotent() : normalCotent();
    const auto& titles = daily ? dailyrewardTitle() : normalTitle();

    // Stays 0 when there is no data manager or no current stage, which is treated like a player
    // without a win. The index counts from 0, so on the fifth entry it is 4, the number of the
    // level passed last.
    std::int32_t index = 0;
    if (DataManager* data = DataManager::Existing())
        if (auto stage = data->CurrentStage()) index = stage->index;
    // Before the first win there is no level to speak of: only the texts without one.
    std::vector<std::string> texts;
    // At index 0 the text with the placeholder is dropped, leaving two normal texts or one daily
    // text. Both lists need at least one text without "{0}", or Pick would be asked to choose from
    // nothing.
    for (const std::string& t : contents)
        if (index > 0 || t.find("{0}") == std::string::npos) texts.push_back(t);
    std::string text = texts[Pick(static_cast<int>(texts.size()))];
    // Replaces the three characters of the placeholder, so index 12 reads "you pass level 12".
    // Only the first occurrence is filled in.
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(index));
    std::string title = titles[Pick(static_cast<int>(titles.size()))];
    if (title.empty()) title = BuildSettings::Get().productName;

    engine::Notification n{.title = title,
                           .text = text,
                           .smallIcon = "icon_0",
                           .largeIcon = "icon_1",
                           .fireTime = FireTime(Now(), days, hours)};
    engine::INotifications& service = engine::Services::Notifications();
    const std::string channel(kChannelId);
    // The id's status decides between sending anew and updating, so a reminder still waiting is
    // rewritten with the new text and time rather than joined by a second one.
    switch (const auto status = service.Status(notificationId)) {
        case engine::NotificationStatus::Unavailable:
        case engine::NotificationStatus::Unknown:
            service.SendWithExplicitId(n, channel, notificationId);
            engine::Log::WarningF("[Notify] SendWithExplicitID {}: {} {}", notificationId, text,
                                  Printable(n.fireTime));
            return;
        case engine::NotificationStatus::Scheduled:
            service.UpdateScheduled(notificationId, n, channel);
            engine::Log::WarningF("[Notify] UpdateScheduled {}: {} {}", notificationId, text,
                                  Printable(n.fireTime));
            return;
        case engine::NotificationStatus::Delivered:
            // Shown already: send it again, so the player keeps a reminder ahead.
            service.SendWithExplicitId(n, channel, notificationId);
            engine::Log::WarningF("[Notify] Status of {}: {}; sent again for {}", notificationId,
                                  engine::EnumName(status), Printable(n.fireTime));
            return;
    }
}

}  // namespace game
