#pragma once
#include <functional>
#include <string>

#include "engine/core/Connection.h"

namespace engine {

// The kinds of ad a network serves.
enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen };

// What the network reports about one ad unit.
enum class AdNetworkEventKind {
    Initialised,  // the network is ready for loads
    Loaded,
    LoadFailed,
    Displayed,  // on screen
    DisplayFailed,
    Clicked,
    Hidden,          // closed by the player
    RewardReceived,  // a rewarded ad ran to its end
    RevenuePaid,
};

struct AdNetworkEvent {
    AdNetworkEventKind kind = AdNetworkEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    std::string error;        // LoadFailed, DisplayFailed
    std::string networkName;  // RevenuePaid: who served the ad
    std::string placement;
    double revenue = 0;   // RevenuePaid, in US dollars
    std::string landing;  // Clicked: the level a house ad advertises, to open in the game
};

// An ad network (mediation) as the game sees it: loads, shows and hides ads by unit id.
// Every event reaches the listener on the main thread, during a frame, never inside the
// call that caused it.
class IAdNetwork {
public:
    using Listener = std::function<void(const AdNetworkEvent&)>;
    virtual ~IAdNetwork() = default;

    // Listeners hear every unit's events, each picks its own units, for as long as the
    // connection is held.
    virtual Connection AddListener(Listener listener) = 0;
    // Starts the network; Initialised follows.
    virtual void Initialise(const std::string& sdkKey) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) = 0;
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    // Full-screen formats show over the game until Hidden; banner and MRec show in their
    // screen area until Hide.
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement) = 0;
    virtual void Hide(AdFormat format, const std::string& unitId) = 0;
};

}  // namespace engine
