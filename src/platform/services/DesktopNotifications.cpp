/*
 * Keeps a schedule of reminders in memory and mirrors it to a JSON file: the constructor loads the
 * file, and each change to the schedule writes the whole of it back. After Initialize, a task on
 * the main-thread queue posts its own successor and shows the reminders whose time has come. An
 * entry goes from Scheduled to Delivered once, and that is saved, so a restart does not show it
 * again. Sending under the same id puts the entry back to Scheduled.
 */
#include "platform/services/DesktopNotifications.h"

#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataWriter.h"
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

namespace {

// Reminder times before 1970 or past 2100 are no reminder the game set: refused, also
// because the clock's nanoseconds cannot hold years past 2262.
constexpr std::int64_t kLatestFireTime = 4102444800;  // 2100-01-01

// Why a stored reminder cannot be used (the field at fault), or nothing.
std::optional<std::string> EntryFault(const nlohmann::json& e) {
    if (!e.is_object()) return "the entry is not an object";
    const auto field = [&](const char* name) { return e.find(name); };
    // The round trip through int refuses ids that do not fit: 4294967296 would turn into 0 and
    // overwrite another reminder.
    if (auto id = field("id"); id == e.end() || !id->is_number_integer() ||
                               id->get<std::int64_t>() != static_cast<std::int64_t>(id->get<int>()))
        return "id is not a whole number";
    // These fields may be missing, since Load then uses an empty text. One of a wrong type has to
    // be caught here, because value() in Load would throw on it.
    for (const char* name : {"title", "text", "channel"})
        if (auto v = field(name); v != e.end() && !v->is_string())
            return std::string(name) + " is not text";
    if (auto v = field("delivered"); v != e.end() && !v->is_boolean())
        return "delivered is not true or false";
    // Both ends are allowed: 0 and 4102444800 pass, 4102444801 does not. The presence and type
    // tests come first, as get() needs a number.
    auto time = field("fireTime");
    if (time == e.end() || !time->is_number_integer() || time->get<std::int64_t>() < 0 ||
        time->get<std::int64_t>() > kLatestFireTime)
        return "fireTime is not a time between 1970 and 2100";
    return std::nullopt;
}

}  // namespace

void DesktopNotifications::Load() {
    const auto text = engine::DataWriter::Global().Read(file_);
    if (!text) return;
    const std::string name = file_.filename().string();
    // With exceptions off, broken JSON gives a discarded value. That is no array either, so
    // damaged text and a wrong top-level type take the same path below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_array()) {
        engine::Log::WarningF("[Notify] {} could not be read; starting a new schedule", name);
        engine::KeepAsideAsBad(file_);
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        // A faulty entry costs only itself; the rest of the schedule still loads. The number in
        // the warning counts from 0.
        if (auto fault = EntryFault(e)) {
            engine::Log::WarningF("[Notify] {}: reminder {} dropped: {}", name, i, *fault);
            continue;
        }
        Entry entry;
        entry.notification.title = e.value("title", "");
        entry.notification.text = e.value("text", "");
        entry.notification.fireTime = SystemClock::from_time_t(e["fireTime"].get<std::time_t>());
        entry.channel = e.value("channel", "");
        // Only delivered or not is stored. A reminder that fell due while the game was closed
        // comes back as Scheduled and is shown by the first ShowDue.
        entry.status = e.value("delivered", false) ? NotificationStatus::Delivered
                                                   : NotificationStatus::Scheduled;
        // When two entries share an id, the later one in the file wins.
        schedule_[e["id"].get<int>()] = std::move(entry);
    }
    // The file had entries but none was usable, so it is set aside before the next Save writes
    // over it. An empty array is a valid schedule and stays.
    if (schedule_.empty() && !j.empty()) engine::KeepAsideAsBad(file_);
}

// Times are stored in whole seconds, so a fire time loses its fraction of a second after a reload.
void DesktopNotifications::Save() const {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& [id, e] : schedule_)
        j.push_back({{"id", id},
                     {"title", e.notification.title},
                     {"text", e.notification.text},
                     {"fireTime", SystemClock::to_time_t(e.notification.fireTime)},
                     {"channel", e.channel},
                     {"delivered", e.status == NotificationStatus::Delivered}});
    // The replace handler swaps invalid UTF-8 in a title or text for a substitute character; the
    // default handler would make dump throw.
    engine::DataWriter::Global().Write(
        file_, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The flag keeps a second call from starting a second chain of tasks. Watch clears it when the
// chain ends, so a later call can start again.
void DesktopNotifications::Initialize() {
    if (watching_) return;
    watching_ = true;
    Watch();
}

// Posts one check, which posts the next in turn. Without a current World the chain stops here
// instead of posting itself on.
void DesktopNotifications::Watch() {
    if (!engine::World::HasCurrent()) {
        watching_ = false;
        return;
    }
    // The queued task can outlive this object. alive_ dies with it, so the weak pointer is tested
    // before `this` is touched.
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

// Replaces the whole entry, status included, so an id that was already delivered becomes due again
// at its new time.
void DesktopNotifications::SendWithExplicitId(const engine::Notification& n,
                                              const std::string& channel, int id) {
    schedule_[id] = {n, channel, NotificationStatus::Scheduled};
    Save();
}

void DesktopNotifications::UpdateScheduled(int id, const engine::Notification& n,
                                           const std::string& channel) {
    SendWithExplicitId(n, channel, id);
}

// A reminder whose time equals `now` counts as due. It is marked delivered even when there is no
// shower, and the file is written once after the loop rather than per reminder.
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
