/*
 * Carries an ad request from its show call to its answer. A show call stores the callback and the
 * placement, and a full-screen one also stops game time; the network adapter then reports success,
 * close or failure through the On... and Failed methods, which report the status to AdsManager,
 * answer the caller and start the next load. Answer empties the stored callback, so whichever
 * report comes first decides the result and later ones find nothing to call.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/ads/AdEvent.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/data/AdUnits.h"

namespace game {

// What every ad network adapter shares: unit ids, ready flags, retry series and the
// handling of the caller's callback. `T` is the adapter, so each adapter type keeps its
// own statics. The caller's callback is kept from the show request until its one answer.
template <class T>
class AdsBase : public engine::Component {
public:
    // Settings: the ids (from the build settings) and the retry limits.
    AdUnits units;
    // Counts retries, not attempts: with 3, the first three failed loads in a series each schedule
    // another, and the fourth stops.
    std::int32_t interCountMax = 3;
    std::int32_t rewardCountMax = 3;
    std::int32_t bannerCountMax = 3;

    static T* instance() { return instance_.Get(); }
    static T* Instance() { return instance_.Get(); }
    static inline std::string TAG = "[ADS] ";
    static inline std::string AppKeyId = "UnSupport";
    // Static inline members of a template exist once per `T`, so two adapter types never share
    // ids, counters or ready flags.
    static inline std::string InterUnitId, RewardUnitId, BannerUnitId, MrecUnitId;
    static inline std::int32_t InterCountTry = 0, RewardCountTry = 0, BannerCountTry = 0;
    static inline bool InterIsReady = false, RewardIsReady = false;

    bool isInit = false;
    AdEvent rewardEvent = AdEvent::NotAvailable;
    std::string interPlacemenetName = "Default", interItemId = "Default";
    std::string rewardPlacementName = "Default", rewardItemId = "Default";
    std::string mrecPlacemenetName = "Default", mrecItemId = "Default";
    // Whether a full-screen ad of this adapter is over the game.
    bool FullScreenShowing() const { return interShowing_ || rewardShowing_; }

    // Seconds between a failed load and its retry.
    static constexpr float kRetrySeconds = 3;

    // Statics outlive the component, so leftovers of an earlier adapter have to be cleared by
    // hand. TAG and the instance are not touched.
    static void ResetStatics() {
        InterUnitId = RewardUnitId = BannerUnitId = MrecUnitId = {};
        InterCountTry = RewardCountTry = BannerCountTry = 0;
        InterIsReady = RewardIsReady = false;
        AppKeyId = "UnSupport";
    }

protected:
    // An adapter that overrides Awake has to call this one, or the ids stay empty and instance()
    // does not find it. The reset comes first, since it would otherwise wipe the ids just copied
    // from `units`.
    void Awake() override {
        ResetStatics();
        AppKeyId = units.appId;
        InterUnitId = units.interstitial;
        RewardUnitId = units.rewarded;
        BannerUnitId = units.banner;
        MrecUnitId = units.mrec;
        instance_.Reset(static_cast<T*>(this));
    }
    void OnDestroy() override {
        // A newer adapter of the same type may have taken the slot in its Awake; destroying the
        // older one must not clear it. If this one goes while its ad is up, no close report will
        // restart game time, so it is done here.
        if (instance_.Get() == this) {
            instance_.Reset();
            if (FullScreenShowing()) PauseApp(false);
        }
    }

    virtual void RewardLoad() = 0;
    virtual void InterLoad() = 0;

    // Game time stands still while a full-screen ad shows.
    static void PauseApp(bool pause) { engine::Time::timeScale(pause ? 0.f : 1.f); }

    // The names are kept because the later reports arrive without them and pass these on with
    // every status.
    void InterShow(AdCallback status, const std::string& placementName, const std::string& itemId) {
        interItemId = itemId;
        onInterShowSuccess_ = std::move(status);
        interPlacemenetName = placementName;
        interShowing_ = true;
        AdsManager::SetStatus(AdType::Interstitial, AdEvent::Show, placementName, itemId);
        PauseApp(true);
    }
    void RewardShow(AdCallback status, const std::string& placementName,
                    const std::string& itemId) {
        rewardEvent = AdEvent::Show;
        InterCountTry = 0;
        rewardPlacementName = placementName;
        rewardItemId = itemId;
        onRewardShowSuccess_ = std::move(status);
        rewardShowing_ = true;
        AdsManager::SetStatus(AdType::VideoReward, AdEvent::Show, placementName, itemId);
        PauseApp(true);
    }
    void MRECShow(AdCallback status, const std::string& placementName, const std::string& itemId) {
        onMRECShowSuccess_ = std::move(status);
        mrecPlacemenetName = placementName;
        mrecItemId = itemId;
        AdsManager::SetStatus(AdType::MREC, AdEvent::Show, placementName, itemId);
    }

    // Answers the caller but leaves interShowing_ set and game time stopped; both wait for
    // InterOnClose or a failure.
    void InterOnShowSuscess() {
        AdsManager::SetStatus(AdType::Interstitial, AdEvent::Success, interPlacemenetName,
                              interItemId);
        Answer(onInterShowSuccess_, AdEvent::Success);
    }
    void InterOnClose() {
        interShowing_ = false;
        AdsManager::SetStatus(AdType::Interstitial, AdEvent::Close, interPlacemenetName,
                              interItemId);
        // Closed before it ever showed: the caller still gets its one answer.
        Answer(onInterShowSuccess_, AdEvent::Close);
        // Loading follows the answer on purpose: a failing load runs InterFailed, which would give
        // a still waiting callback Fail instead of Close.
        InterLoad();
        PauseApp(false);
    }
    void InterOnClick() {
        FirebaseManager::LogEvent(FEATURE_AD_INTER_CLICK{});
        AdsManager::SetStatus(AdType::Interstitial, AdEvent::Click, interPlacemenetName,
                              interItemId);
    }
    void InterFailed() {
        interShowing_ = false;
        AdsManager::SetStatus(AdType::Interstitial, AdEvent::Fail, interPlacemenetName,
                              interItemId);
        InterIsReady = false;
        PauseApp(false);
        Answer(onInterShowSuccess_, AdEvent::Fail);
    }
    // Ends any request still waiting, then retries while the series allows it. InterFailed also
    // sets game time running again, which the delayed retry needs in order to elapse.
    void InterOnLoadFailed(const std::string& obj) {
        InterFailed();
        if (InterCountTry >= interCountMax) return;
        // Only the log line depends on the text; the retry is scheduled either way. The count is
        // logged before it is raised, so the first retry reads 0/3.
        if (!obj.empty())
            engine::Log::ErrorF("{}InterOnLoadFailed {} re-trying in 3 seconds {}/{}", TAG, obj,
                                InterCountTry, interCountMax);
        ++InterCountTry;
        After(kRetrySeconds, [](T& self) { self.InterLoad(); });
    }
    void InterOnShowFailed() {
        InterFailed();
        InterLoad();
    }

    void RewardOnShowSuscess(const std::string& obj) {
        if (!obj.empty()) engine::Log::InfoF("ADS RewardOnShowSuscess: {}", obj);
        rewardEvent = AdEvent::Success;
        AdsManager::SetStatus(AdType::VideoReward, AdEvent::Success, rewardPlacementName,
                              rewardItemId);
        engine::Log::Info("ADS RewardOnShowSuscess: answering the caller");
        // Runs while the ad is still up and game time stands still, so anything the caller starts
        // on game time waits until the close. RewardOnClose then finds the callback empty, and an
        // earned reward is not followed by Close.
        Answer(onRewardShowSuccess_, AdEvent::Success);
    }
    void RewardOnClose() {
        rewardShowing_ = false;
        PauseApp(false);
        // Closed before the end: no reward, but an answer, so a later failure is not
        // taken for this request's.
        Answer(onRewardShowSuccess_, AdEvent::Close);
        rewardEvent = AdEvent::Load;
        RewardLoad();
    }
    void RewardOnClick() {
        FirebaseManager::LogEvent(FEATURE_ADS_REWARD_CLICK{rewardPlacementName});
        AdsManager::SetStatus(AdType::VideoReward, AdEvent::Click, rewardPlacementName,
                              rewardItemId);
    }
    void RewardFailed() {
        rewardShowing_ = false;
        AdsManager::SetStatus(AdType::VideoReward, AdEvent::Fail, rewardPlacementName,
                              rewardItemId);
        RewardIsReady = false;
        PauseApp(false);
        Answer(onRewardShowSuccess_, AdEvent::Fail);
    }
    // Follows the same series as InterOnLoadFailed with its own counter and limit, so failed
    // interstitials do not use up the rewarded retries.
    void RewardOnLoadFailed(const std::string& error, const std::string& obj) {
        RewardFailed();
        if (RewardCountTry >= rewardCountMax) return;
        if (!obj.empty())
            engine::Log::ErrorF(
                "{}RewardOnLoadFailed {} rewardIsReady: {} {} re-trying in 3 seconds count {}/{}",
                TAG, error, RewardIsReady, obj, RewardCountTry, rewardCountMax);
        ++RewardCountTry;
        After(kRetrySeconds, [](T& self) { self.RewardLoad(); });
    }
    void RewardOnShowFailed() { RewardFailed(); }

    void MRECOnClick() {
        FirebaseManager::LogEvent(FEATURE_AD_MREC_CLICK{});
        AdsManager::SetStatus(AdType::MREC, AdEvent::Click, mrecPlacemenetName, mrecItemId);
    }

    // Calls `action` on this adapter after `seconds` of game time, if it still lives.
    template <class Action>
    void After(float seconds, Action action) {
        StartCoroutine(Delayed(seconds, std::move(action)));
    }

    // Waits (game time, in quarter seconds) up to `wait` for `ready`, then calls `then`.
    template <class Ready, class Then>
    engine::Routine WaitReady(float wait, Ready ready, Then then) {
        // Readiness is tested before the first wait, so a ready ad goes on at once. A `wait` of
        // 0.6 gives at most three pauses (0.35, 0.1, -0.15 left), 0.75 seconds in all.
        while (!ready() && wait > 0) {
            co_await engine::WaitSeconds{0.25f};
            wait -= 0.25f;
        }
        // Called after a timeout as well, so `then` has to check for itself whether the ad became
        // ready.
        then();
    }

    // The one way a stored callback is called; an empty one means the request was already
    // answered, or gave no callback.
    static void Answer(AdCallback& callback, AdEvent event) {
        if (!callback) return;
        // Taken out and cleared before the call, because the callback may ask for another ad and
        // store a new callback in this same field; clearing afterwards would erase it. The
        // explicit null is needed, as a moved-from std::function is not guaranteed to be empty.
        AdCallback once = std::move(callback);
        callback = nullptr;
        once(event);
    }

    AdCallback onInterShowSuccess_;
    AdCallback onRewardShowSuccess_;
    AdCallback onMRECShowSuccess_;
    bool interShowing_ = false;
    bool rewardShowing_ = false;

private:
    template <class Action>
    engine::Routine Delayed(float seconds, Action action) {
        co_await engine::WaitSeconds{seconds};
        // The cast holds because `T` derives from AdsBase<T>; it lets the action reach the
        // adapter's own InterLoad or RewardLoad.
        action(static_cast<T&>(*this));
    }

    static inline engine::Ref<T> instance_;
};

}  // namespace game
