#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldCodec.h"
#include "game/events/Session.h"

namespace game {

// Attribution: counted install events and the ad revenue. Main thread only.
class AppsflyerHelper : public engine::Component {
public:
    enum class eventId {
        af_ads_open_app = 0,
        af_inters_logicgame = 1,
        af_inters_successfullyloaded = 2,
        af_inters_displayed = 3,
        af_rewarded_logicgame = 4,
        af_rewarded_successfullyloaded = 5,
        af_rewarded_displayed = 6,
        af_level_achieved = 7,
    };
    static constexpr int kEventCount = 8;

    static AppsflyerHelper* instance() { return Live<AppsflyerHelper>().Get(); }
    const std::string& TAG() const { return tag_; }

    // An event carrying its per-install count.
    static void Log(eventId id);
    // An event carrying one value.
    static void Log(eventId id, std::string_view param, std::string_view value);
    static void LogRevenue(std::string_view network, std::string_view mediationType, double revenue,
                           std::string_view ad_unit_name, std::string_view ad_format);

    // The counters: one more for `id` (saved when `autoSave`); 0 without a table.
    static std::int32_t SetEvent(eventId id, bool autoSave);
    static void LoadEvent();
    static void SaveEvent();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string tag_ = "[AppsflyerHelper] ";
    // The counters of this session, loaded from the preferences by the first helper.
    struct Counters {
        std::optional<std::array<std::int32_t, kEventCount>> table;
    };
    static std::optional<std::array<std::int32_t, kEventCount>>& eventDic();
};

}  // namespace game

// The event names, as sent and as counted in the preferences.
template <>
struct engine::EnumNames<game::AppsflyerHelper::eventId> {
    using E = game::AppsflyerHelper::eventId;
    static constexpr std::array<std::pair<std::string_view, E>, game::AppsflyerHelper::kEventCount>
        values{{
            {"af_ads_open_app", E::af_ads_open_app},
            {"af_inters_logicgame", E::af_inters_logicgame},
            {"af_inters_successfullyloaded", E::af_inters_successfullyloaded},
            {"af_inters_displayed", E::af_inters_displayed},
            {"af_rewarded_logicgame", E::af_rewarded_logicgame},
            {"af_rewarded_successfullyloaded", E::af_rewarded_successfullyloaded},
            {"af_rewarded_displayed", E::af_rewarded_displayed},
            {"af_level_achieved", E::af_level_achieved},
        }};
};
