#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/services/IAdNetwork.h"
#include "game/ads/AdEvent.h"
#include "game/data/AdUnits.h"

namespace game {

// One ad format as the service keeps it: its unit, its ready flag, its series of reloads
// after failures, and the request on screen with the caller waiting for its one answer.
struct AdSlot {
    AdType type = AdType::Interstitial;
    engine::AdFormat format = engine::AdFormat::Interstitial;
    std::string unitId;
    std::int32_t countMax = 3;
    std::int32_t countTry = 0;
    bool isReady = false;
    bool started = false;  // the format's delayed start after the network came up
    bool showing = false;
    AdCallback answer;
    std::string placement = "Default";
    std::string itemId = "Default";
};

// The ad service: the mediation network installed as the engine's ad network, one table
// row per format (interstitial, rewarded, banner, MREC). It loads and shows by the row,
// turns the network's events into statuses, answers and retries, and reports revenue.
class MaxHelper : public engine::Component {
public:
    static void Describe(engine::Fields<MaxHelper>& f);

    // Settings: the ids (from the build settings when left empty) and the retry limits.
    AdUnits units;
    std::int32_t interCountMax = 3;
    std::int32_t rewardCountMax = 3;

    bool isInit = false;  // the network reported itself initialised
    bool bannerIsLoaded = false;
    bool mrecIsShowing = false;

    // Seconds between a failed load and its retry.
    static constexpr float kRetrySeconds = 3;

    static MaxHelper* instance();
    static void Init(bool isDebug);

    // Waits up to `wait` seconds of game time for a full-screen ad of `type`, then shows it
    // or answers. A request while another is over the game gets its answer at once.
    static void Show(AdType type, AdCallback onSuccess, const std::string& placementName,
                     const std::string& itemId, float wait);
    // Shows now, or answers NotAvailable and starts a fresh series of loads.
    static void ShowNow(AdType type, AdCallback onSuccess, const std::string& placementName,
                        const std::string& itemId);
    static void ShowMREC(AdCallback onSuccess, const std::string& placementName,
                         const std::string& itemId);
    static void HideMREC();

    // Asks the network for an interstitial or a rewarded video it does not have yet.
    void Load(AdType type);
    AdSlot& Slot(AdType type) { return slots_[static_cast<std::size_t>(type)]; }
    const AdSlot& Slot(AdType type) const { return slots_[static_cast<std::size_t>(type)]; }
    // Whether a full-screen ad of this service is over the game.
    bool FullScreenShowing() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnNetworkEvent(const engine::AdNetworkEvent& event);
    void OnFullScreenEvent(AdSlot& slot, const engine::AdNetworkEvent& event);
    void OnSdkInitialised();
    void StartFormat(AdSlot& slot);
    void LoadBanner();
    AdSlot* OwnSlot(engine::AdFormat format, const std::string& unitId);

    void BeginShow(AdSlot& slot, AdCallback onSuccess, const std::string& placementName,
                   const std::string& itemId);
    void OnReady(AdSlot& slot);
    void OnShowSuccess(AdSlot& slot);
    void OnClose(AdSlot& slot);
    void OnClick(AdSlot& slot);
    void OnLoadFailed(AdSlot& slot, const std::string& error, const std::string& unit);
    static void Answer(AdSlot& slot, AdEvent event);
    static void RevenueReport(const engine::AdNetworkEvent& event);

    // Calls `action` on this service after `seconds` of game time, if it still lives.
    template <class Action>
    void After(float seconds, Action action) {
        StartCoroutine(Delayed(seconds, std::move(action)));
    }
    template <class Action>
    engine::Routine Delayed(float seconds, Action action) {
        co_await engine::WaitSeconds{seconds};
        action(*this);
    }
    engine::Routine WaitReady(AdType type, float wait, AdCallback onSuccess,
                              std::string placementName, std::string itemId);

    std::array<AdSlot, 4> slots_;
    engine::Connection listener_;
};

}  // namespace game
