/*
 * Sends counted events and ad revenue to the attribution service, with one counter per eventId in
 * a session table. Awake loads the table from the preferences; each Log then raises a counter,
 * saves it and sends the event. The table is not cleared with the helper, so logging can go on
 * after the helper is destroyed.
 */
#include "game/analytics/AppsflyerHelper.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/services/IAttribution.h"
#include "engine/services/Services.h"

namespace game {
namespace {

// Falls back to a fixed tag because Log can run from the table alone, with no helper alive.
std::string Tag() {
    AppsflyerHelper* helper = AppsflyerHelper::instance();
    return helper ? helper->TAG() : "[AppsflyerHelper] ";
}

}  // namespace

std::optional<std::array<std::int32_t, AppsflyerHelper::kEventCount>>& AppsflyerHelper::eventDic() {
    return Session<Counters>().table;
}

void AppsflyerHelper::Awake() {
    Live<AppsflyerHelper>().Reset(this);
    tag_ = "[" + gameObject().name() + "] ";
    // Loaded here so the first events already carry their true counts.
    LoadEvent();
}

void AppsflyerHelper::Start() {
    engine::IAttribution& service = engine::Services::Attribution();
    service.SetDebug(false);
    service.StartAdRevenue();
}

void AppsflyerHelper::OnDestroy() {
    // Clears the entry only if it is still ours; a newer helper may have registered itself since.
    if (Live<AppsflyerHelper>().Get() == this) Live<AppsflyerHelper>().Reset();
}

std::int32_t AppsflyerHelper::SetEvent(eventId id, bool autoSave) {
    auto& counters = eventDic();
    if (!counters) return 0;
    std::int32_t& count = (*counters)[static_cast<int>(id)];
    // A stored 4 becomes 5, which is saved and returned. Without autoSave the new count lives only
    // in memory until a later save.
    ++count;
    if (autoSave) {
        engine::Preferences::Global().SetInt(engine::EnumName(id), count);
        engine::Preferences::Global().Save();
    }
    return count;
}

void AppsflyerHelper::LoadEvent() {
    // Replaces the whole table, so counts raised but not saved are lost. A missing key reads as 0,
    // making the first event number 1.
    auto& counters = eventDic().emplace();
    for (int i = 0; i < kEventCount; ++i)
        counters[i] =
            engine::Preferences::Global().GetInt(engine::EnumName(static_cast<eventId>(i)), 0);
}

void AppsflyerHelper::SaveEvent() {
    const auto& counters = eventDic();
    if (!counters) return;
    for (int i = 0; i < kEventCount; ++i)
        engine::Preferences::Global().SetInt(engine::EnumName(static_cast<eventId>(i)),
                                             (*counters)[i]);
    engine::Preferences::Global().Save();
}

void AppsflyerHelper::Log(eventId id) {
    // Either one is enough; with neither, nothing is counted or sent.
    if (!Live<AppsflyerHelper>() && !eventDic()) return;
    const std::int32_t count = SetEvent(id, true);
    const std::string name(engine::EnumName(id));
    engine::Services::Attribution().SendEvent(name, {{name, std::to_string(count)}});
    engine::Log::InfoF("{}Log {} {}", Tag(), name, count);
}

void AppsflyerHelper::Log(eventId id, std::string_view param, std::string_view value) {
    if (!Live<AppsflyerHelper>() && !eventDic()) return;
    // The counter still goes up, but the event carries the given value instead of the count.
    SetEvent(id, true);
    const std::string name(engine::EnumName(id));
    engine::Services::Attribution().SendEvent(name, {{std::string(param), std::string(value)}});
    engine::Log::InfoF("{}Log {} {} {}", Tag(), name, param, value);
}

void AppsflyerHelper::LogRevenue(std::string_view network, std::string_view mediationType,
                                 double revenue, std::string_view ad_unit_name,
                                 std::string_view ad_format) {
    engine::Services::Attribution().LogAdRevenue(
        network, mediationType, revenue, "USD",
        {{"ad_unit_name", std::string(ad_unit_name)}, {"ad_format", std::string(ad_format)}});
}

}  // namespace game
