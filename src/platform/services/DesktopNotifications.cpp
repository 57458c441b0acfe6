#include "platform/services/DesktopNotifications.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/services/MainThreadPost.h"

namespace platform {
namespace fs = std::filesystem;
using engine::NotificationStatus;
using SystemClock = std::chrono::system_clock;

DesktopNotifications::DesktopNotifications(fs::path scheduleFile,
                                           std::unique_ptr<NotificationShower> shower)
    : file_(std::move(scheduleFile)), shower_(std::move(shower)) {
    Load();
}

void DesktopNotifications::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_array()) {
        engine::Log::Warning("[Notify] the reminder schedule is damaged; starting a new one");
        return;
    }
    for (const auto& e : j) {
        if (!e.is_object() || !e.value("id", nlohmann::json()).is_number_integer()) continue;
        Entry entry;
        entry.notification.title = e.value("title", "");
        entry.notification.text = e.value("text", "");
        entry.notification.fireTime =
            SystemClock::from_time_t(e.value("fireTime", std::int64_t{0}));
        entry.channel = e.value("channel", "");
        entry.status = e.value("delivered", false) ? NotificationStatus::Delivered
                                                   : NotificationStatus::Scheduled;
        schedule_[e["id"].get<int>()] = std::move(entry);
    }
}

void DesktopNotifications::Save() const {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& [id, e] : schedule_)
        j.push_back({{"id", id},
                     {"title", e.notification.title},
                     {"text", e.notification.text},
                     {"fireTime", SystemClock::to_time_t(e.notification.fireTime)},
                     {"channel", e.channel},
                     {"delivered", e.status == NotificationStatus::Delivered}});
    fs::path temp = file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(temp, file_, ec);
    if (ec) engine::Log::WarningF("[Notify] cannot keep the reminder schedule: {}", ec.message());
}

void DesktopNotifications::Initialize() {
    if (watching_) return;
    watching_ = true;
    Watch();
}

void DesktopNotifications::Watch() {
    if (!engine::Engine::HasCurrent()) {
        watching_ = false;
        return;
    }
    engine::PostToMainThread([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        ShowDue(SystemClock::now());
        Watch();
    });
}

void DesktopNotifications::RegisterChannel(const engine::NotificationChannel& channel) {
    channels_[channel.id] = channel;
}

NotificationStatus DesktopNotifications::Status(int id) {
    auto it = schedule_.find(id);
    return it == schedule_.end() ? NotificationStatus::Unknown : it->second.status;
}

void DesktopNotifications::SendWithExplicitId(const engine::Notification& n,
                                              const std::string& channel, int id) {
    schedule_[id] = {n, channel, NotificationStatus::Scheduled};
    Save();
}

void DesktopNotifications::UpdateScheduled(int id, const engine::Notification& n,
                                           const std::string& channel) {
    SendWithExplicitId(n, channel, id);
}

int DesktopNotifications::ShowDue(SystemClock::time_point now) {
    int shown = 0;
    for (auto& [id, e] : schedule_) {
        if (e.status != NotificationStatus::Scheduled || e.notification.fireTime > now) continue;
        if (shower_) shower_->Show(e.notification.title, e.notification.text);
        e.status = NotificationStatus::Delivered;
        ++shown;
    }
    if (shown > 0) Save();
    return shown;
}

}  // namespace platform
