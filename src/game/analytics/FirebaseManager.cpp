/*
 * Brings up the analytics and remote config services and sends the game's events through them.
 * Init registers defaults, waits for the dependency check, then fetches; FetchComplete copies the
 * values into DataManager's gameConfig, stores one of them for the next run and only then tells
 * the listeners. The service callbacks capture no object and look the manager up again when they
 * run, since it may be gone by then. Structured events pass through LogStructured, which drops
 * them until the dependency check has succeeded.
 */
#include "game/analytics/FirebaseManager.h"

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/IRemoteConfig.h"
#include "engine/services/Services.h"
#include "game/analytics/RemoteTuning.h"
#include "game/data/DataManager.h"
#include "game/events/EventDispatcher.h"

namespace game {
namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

engine::Signal<>& FirebaseManager::OnDataLoaded() {
    return Session<Listeners>().dataLoaded;
}

void FirebaseManager::Awake() {
    auto& live = Live<FirebaseManager>();
    // A second manager destroys its own object and leaves the registered one in place.
    if (live && live.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    live.Reset(this);
}

void FirebaseManager::OnDestroy() {
    // Only the registered manager clears the entry; otherwise a duplicate removed in Awake would
    // unregister the one still in use.
    if (Live<FirebaseManager>().Get() == this) Live<FirebaseManager>().Reset();
}

void FirebaseManager::Init(std::function<void()> complete) {
    Listeners& listeners = Session<Listeners>();
    listeners.initComplete =
        complete ? listeners.dataLoaded.AddListener(complete) : engine::Connection{};
    DataManager* data = DataManager::Existing();
    // Values set up earlier are reused: `complete` runs at once and the defaults are not
    // registered again.
    if (data && data->IsSetupRemoteConfig()) {
        if (complete) complete();
    } else {
        InitializeFirebase();
    }
    engine::Services::Analytics().CheckDependencies([](bool available, std::string status) {
        if (!available) {
            engine::Log::ErrorF("Could not resolve all Firebase dependencies: {}", status);
            // Listeners are still told, so whoever waits for the values goes on with those already
            // in gameConfig.
            OnDataLoaded().Invoke();
            return;
        }
        if (FirebaseManager* self = Instance()) self->firebaseIsReady_ = true;
        DataManager* dm = DataManager::Existing();
        // Without a DataManager there is no record of an earlier fetch, so the fetch goes ahead.
        if (!dm || !dm->IsSetupRemoteConfig()) FetchDataAsync();
    });
}

void FirebaseManager::InitializeFirebase() {
    // Uses the choice stored by the last FetchComplete until the fetch answers. With nothing
    // stored the text is "1", so the flag starts out true.
    if (DataManager* data = DataManager::Existing())
        data->gameConfig.isShowAOA =
            engine::Preferences::Global().GetString(RemoteTuning::kPreferenceShowAoa, "1") == "1";
    engine::Services::RemoteConfig().SetDefaults(RemoteTuning::Defaults());
}

void FirebaseManager::FetchDataAsync() {
    engine::Services::RemoteConfig().Fetch(
        [](bool ok, std::string reason) { FetchComplete(ok, reason); });
}

void FirebaseManager::FetchComplete(bool ok, const std::string& reason) {
    engine::IRemoteConfig& config = engine::Services::RemoteConfig();
    DataManager* data = DataManager::Existing();
    // A failed fetch does not end here: the values the config holds are still applied and the
    // listeners still told. Only a success marks the config as set up, so a later Init fetches
    // again after a failure. Activate has to precede Apply, which reads the values.
    if (ok) {
        config.Activate();
        if (data) data->IsSetupRemoteConfig(true);
    } else {
        engine::Log::InfoF("[FireBase] fetch failed: {}", reason);
    }
    if (!data) return;
    GameConfig& gc = data->gameConfig;
    RemoteTuning::Apply(config, gc);
    // Written as "1" or "0" because InitializeFirebase compares the stored text with "1".
    engine::Preferences::Global().SetString(RemoteTuning::kPreferenceShowAoa,
                                            gc.isShowAOA ? "1" : "0");
    engine::Preferences::Global().Save();
    engine::Log::InfoF("[FireBase] TimeShowAds: {}", gc.timePlayToShowAds);
    engine::Log::InfoF("[FireBase] isShowRate: {}", TrueFalse(gc.isShowRate));
    engine::Log::InfoF("[FireBase] isShowAOA: {}", TrueFalse(gc.isShowAOA));
    // Both notices come after gameConfig is filled, so their listeners can read the new values
    // directly.
    EventDispatcher::Instance()->PostEvent(EventID::LoadFirebaseDone, {});
    OnDataLoaded().Invoke();
}

void FirebaseManager::LogStructured(std::string_view name, std::span<const std::string_view> names,
                                    std::span<const std::string> values) {
    FirebaseManager* self = Instance();
    if (!self || !self->firebaseIsReady_) return;
    std::array<engine::AnalyticsParam, 4> params;
    std::size_t count = 0;
    // `i` walks the names while `count` walks the slots, so a skipped value leaves no gap. For
    // "ads_open_app" with the values "NONE" and "start", only AdsPosition is sent, in slot 0.
    // Values past the fourth filled slot are not sent; `values` must be at least as long as
    // `names`.
    for (std::size_t i = 0; i < names.size() && count < params.size(); ++i) {
        if (values[i].empty() || values[i] == _null) continue;
        params[count].name = names[i];
        params[count].value = values[i];
        ++count;
    }
    engine::Services::Analytics().LogEvent(name, std::span(params.data(), count));
}

void FirebaseManager::LogEvent(std::string_view eventName) {
    engine::Services::Analytics().LogEvent(eventName, {});
}

void FirebaseManager::LogPlayStep(std::string_view stageName, std::string_view stepName,
                                  bool watchAds) {
    static constexpr std::array<std::string_view, 5> kStages{"Level_1", "Level_2", "Level_3",
                                                             "Level_4", "Level_5"};
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        if (stageName != kStages[i]) continue;
        // The name is built to match the play step aliases: "Level_3" is found at i = 2, so with
        // watchAds it becomes "level_3_play_step_watch_ads". An event name made at run time cannot
        // be a template argument, hence the direct call to LogStructured.
        const std::string name =
            fmt::format("level_{}_play_step{}", i + 1, watchAds ? "_watch_ads" : "");
        const std::array<std::string_view, 1> names{"step"};
        const std::array<std::string, 1> values{std::string(stepName)};
        LogStructured(name, names, values);
        return;
    }
}

}  // namespace game
