#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/events/Session.h"

namespace game {

// Fixed reminder ids and texts.
struct Mobile_Notification {
    static constexpr int D1_Push_Id = 10001;
    static constexpr int D3_Push_Id = 10002;
    static constexpr int D7_Push_Id = 10003;
    static constexpr int Daily_Push_Id = 10004;
    static constexpr std::string_view content_1 =
        "Yesterday, you pass level {0}, let's make new goals!";
    static constexpr std::string_view content_2 =
        "Great mind-challenging are waiting for you \U0001F970";
    static constexpr std::string_view content_3 = "We just update more level, let's explore \u2764";
    static constexpr std::string_view title_1 = "\U0001F970Wow! You're here!";
    static constexpr std::string_view title_2 = "Morning everyone!";
};

// Reminders that bring the player back: the next day, three days and a week later, each
// at 08:00 local time, moved at every level start and win. Main thread only.
class NotificationManager : public engine::Component {
public:
    static constexpr std::string_view kChannelId = "LocalPush";

    static NotificationManager* instance() { return Live<NotificationManager>().Get(); }

    static void Initialize();
    static void SetupLocalPush();
    static void SetupPushNotify(int notificationId, int days, int hours);

    // Midnight of `now`'s local day, plus `days` calendar days, plus `hours` hours, in
    // local wall time (a daylight-saving change in between moves nothing).
    static std::chrono::system_clock::time_point FireTime(std::chrono::system_clock::time_point now,
                                                          int days, int hours);

    // The text lists; a title drawn empty becomes the product name.
    static const std::vector<std::string>& normalCotent();
    static const std::vector<std::string>& normalTitle();
    static const std::vector<std::string>& dailyrewardCotent();
    static const std::vector<std::string>& dailyrewardTitle();

    // Tests fix this session's draws: `pick(n)` gives an index below n.
    static void SetPicker(int (*pick)(int n));
    static void SetNow(std::chrono::system_clock::time_point (*now)());

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
