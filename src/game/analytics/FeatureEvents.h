/*
 * Builds each analytics event as its own type, so a misspelt parameter count fails to compile and
 * only the values are stored at run time. An alias fixes the event name and parameter names, a
 * sender fills `values` by position, and FirebaseManager::LogEvent reads the names from the type
 * and the values from the object. Name and value are paired by index alone, so reordering an
 * alias's parameters means reordering the arguments at its call sites too.
 */
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace game {

// A name fixed at compile time, usable as a template argument.
template <std::size_t N>
struct FixedName {
    // N counts the closing zero of the literal: "step" gives N = 5, and view() drops the zero to
    // return 4 characters. The member stays public because a class type used as a template
    // argument must have no private data.
    char text[N]{};
    constexpr FixedName(const char (&s)[N]) { std::copy_n(s, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// One structured analytics event: its name and its parameters' names are fixed by the
// type, the values are filled in per send (as text, in the order of the names).
template <FixedName Event, FixedName... Params>
struct FeatureEvent {
    // Views into the template argument itself, which has static storage, so they stay valid for
    // the whole run.
    static constexpr std::string_view EventName = Event.view();
    static constexpr std::array<std::string_view, sizeof...(Params)> ParamNames{Params.view()...};
    std::array<std::string, sizeof...(Params)> values{};

    FeatureEvent() = default;
    // Takes exactly one value per parameter name; a different count removes this constructor from
    // overload resolution. Each value must be able to construct a std::string, so numbers have to
    // be turned into text first.
    template <class... V>
    requires(sizeof...(V) == sizeof...(Params)) explicit FeatureEvent(V&&... v)
        : values{std::string(std::forward<V>(v))...} {}
};

using FEATURE_LEVEL_START = FeatureEvent<"level_start", "level">;
using FEATURE_LEVEL_COMPLETE = FeatureEvent<"level_pass", "level", "timeplayed">;
using FEATURE_LEVEL_1_PLAY_STEP = FeatureEvent<"level_1_play_step", "step">;
using FEATURE_LEVEL_2_PLAY_STEP = FeatureEvent<"level_2_play_step", "step">;
using FEATURE_LEVEL_3_PLAY_STEP = FeatureEvent<"level_3_play_step", "step">;
using FEATURE_LEVEL_4_PLAY_STEP = FeatureEvent<"level_4_play_step", "step">;
using FEATURE_LEVEL_5_PLAY_STEP = FeatureEvent<"level_5_play_step", "step">;
using FEATURE_LEVEL_1_PLAY_STEP_WATCH_ADS = FeatureEvent<"level_1_play_step_watch_ads", "step">;
using FEATURE_LEVEL_2_PLAY_STEP_WATCH_ADS = FeatureEvent<"level_2_play_step_watch_ads", "step">;
using FEATURE_LEVEL_3_PLAY_STEP_WATCH_ADS = FeatureEvent<"level_3_play_step_watch_ads", "step">;
using FEATURE_LEVEL_4_PLAY_STEP_WATCH_ADS = FeatureEvent<"level_4_play_step_watch_ads", "step">;
using FEATURE_LEVEL_5_PLAY_STEP_WATCH_ADS = FeatureEvent<"level_5_play_step_watch_ads", "step">;
using FEATURE_AD_INTER_LOAD = FeatureEvent<"ad_inter_load">;
using FEATURE_AD_INTER_SHOW = FeatureEvent<"ad_inter_show">;
using FEATURE_AD_INTER_FAIL = FeatureEvent<"ad_inter_fail", "errormsg">;
using FEATURE_AD_INTER_CLICK = FeatureEvent<"ad_inter_click">;
using FEATURE_AD_MREC_LOAD = FeatureEvent<"ad_mrec_load">;
using FEATURE_AD_MREC_SHOW = FeatureEvent<"ad_mrec_show">;
using FEATURE_AD_MREC_CLICK = FeatureEvent<"ad_mrec_click">;
using FEATURE_AD_MREC_FAIL = FeatureEvent<"ad_mrec_fail", "errormsg">;
using FEATURE_ADS_REWARD_SHOW = FeatureEvent<"ads_reward_show", "placement">;
using FEATURE_ADS_REWARD_FAIL = FeatureEvent<"ads_reward_fail", "placement", "errormsg">;
using FEATURE_ADS_REWARD_CLICK = FeatureEvent<"ads_reward_click", "placement">;
using FEATURE_ADS_REWARD_OFFER = FeatureEvent<"ads_reward_offer", "placement">;
using FEATURE_ADS_OPEN_APP = FeatureEvent<"ads_open_app", "AdsStatus", "AdsPosition">;

// The app-open ad's outcome, sent as its member name ("NONE" is left out).
enum class STATUS_RESULT { NONE = 0, _fail = 1, _success = 2 };

}  // namespace game

// Specialised outside namespace game, because a specialisation must be declared in a namespace
// that encloses the engine template.
template <>
struct engine::EnumNames<game::STATUS_RESULT> {
    using E = game::STATUS_RESULT;
    // These texts match what ToString returns; a new member needs an entry here, a larger array
    // size and a case there.
    static constexpr std::array<std::pair<std::string_view, E>, 3> values{
        {{"NONE", E::NONE}, {"_fail", E::_fail}, {"_success", E::_success}}};
};
