#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/analytics/FeatureEvents.h"
#include "game/events/Session.h"

namespace game {

// Owns the analytics channel and the remote tuning values. Fire and forget: nobody waits
// for an answer, and a missing service only loses events. Main thread only.
class FirebaseManager : public engine::Component {
public:
    // Parameter text that is left out of an event.
    static constexpr std::string_view _null = "NONE";

    static FirebaseManager* Instance() { return Live<FirebaseManager>().Get(); }
    // The remote values are applied, or there is no service to fetch them.
    static engine::Signal<>& OnDataLoaded();

    bool firebaseIsReady() const { return firebaseIsReady_; }

    // Registers the remote defaults (once a run), checks the analytics service and then
    // fetches. `complete` runs once the values are applied, or when the service is missing;
    // it takes the place of the one given to an earlier Init.
    static void Init(std::function<void()> complete);
    static void FetchDataAsync();

    // A structured event; dropped until the service is ready.
    template <class Record>
    requires requires { Record::EventName; }
    static void LogEvent(const Record& record) {
        LogStructured(Record::EventName, Record::ParamNames, record.values);
    }
    // A plain event, sent whether or not the service reported ready.
    static void LogEvent(std::string_view eventName);

    // The step analytics record for catalogue entries "Level_1" … "Level_5"; other names
    // record nothing. `watchAds`: the step's item was unlocked by a rewarded video.
    static void LogPlayStep(std::string_view stageName, std::string_view stepName,
                            bool watchAds = false);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void LogStructured(std::string_view name, std::span<const std::string_view> names,
                              std::span<const std::string> values);
    static void InitializeFirebase();
    static void FetchComplete(bool ok, const std::string& reason);

    // This session's listeners: the one Init was last given, and everyone else's.
    struct Listeners {
        engine::Signal<> dataLoaded;
        engine::Connection initComplete;
    };

    bool firebaseIsReady_ = false;
};

}  // namespace game
