#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FixedReachability.h"
#include "game/ads/AdEvent.h"
#include "support/HeadlessWorld.h"
#include "support/fakes/FakeAdNetwork.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeAttribution.h"
#include "support/fakes/FakeNotifications.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "support/fakes/FakeStoreReview.h"

namespace game {
class AdsManager;
class DataManager;
class MaxHelper;
}  // namespace game

// A headless world with every outside service replaced by a fake, saved data loaded,
// and a hand-moved pacing clock. Services and clocks go back to normal with the world.
class ServicesWorld : public HeadlessWorld {
public:
    static constexpr const char* kInter = "inter-unit";
    static constexpr const char* kReward = "reward-unit";
    static constexpr const char* kBanner = "banner-unit";
    static constexpr const char* kMrec = "mrec-unit";
    static constexpr const char* kAppOpen = "aoa-unit";
    static constexpr const char* kBackfill = "backfill-unit";

    ServicesWorld();
    ~ServicesWorld();

    std::shared_ptr<FakeAdNetwork> network = std::make_shared<FakeAdNetwork>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeNotifications> notifications = std::make_shared<FakeNotifications>();
    std::shared_ptr<FakeStoreReview> review = std::make_shared<FakeStoreReview>();
    std::shared_ptr<engine::FixedReachability> reachability =
        std::make_shared<engine::FixedReachability>(true);

    game::DataManager& data();
    // Analytics and attribution components, the service checked and the values fetched.
    void StartAnalytics();
    // The ad facade on MAX with the adapter, started and initialised (loads not yet
    // asked for unless `initialiseFormats`).
    game::AdsManager& StartAds(bool initialiseFormats = true);

    // The pacing clock, moved by hand.
    void Advance(double seconds);

    // Records the answers of one request.
    struct Answers {
        std::vector<game::AdEvent> events;
        game::AdCallback Callback() {
            return [this](game::AdEvent e) { events.push_back(e); };
        }
    };

private:
    // Shared with the world's ad clock, which may still be read while the scene goes.
    std::shared_ptr<std::chrono::steady_clock::time_point> now_ =
        std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::hours(1000));
};
