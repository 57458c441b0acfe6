/*
 * Puts fakes in place of the engine's global services on top of a running HeadlessWorld, then
 * brings up game components on request. Each start method first ensures the one it depends on:
 * StartAds calls StartAnalytics, which calls data() to have the save loaded.
 */
#include "support/ServicesWorld.h"

#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/ads/MaxHelper.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/analytics/FirebaseManager.h"
#include "game/data/DataManager.h"

ServicesWorld::ServicesWorld() {
    using engine::Services;
    Services::SetAdNetwork(network);
    Services::SetAnalytics(analytics);
    Services::SetAttribution(attribution);
    Services::SetRemoteConfig(remote);
    Services::SetNotifications(notifications);
    Services::SetStoreReview(review);
    Services::SetReachability(reachability);
    game::AdsManager::SetNow([now = now_] { return *now; });
}

ServicesWorld::~ServicesWorld() {
    // Runs before the base destructor, so the fakes are unregistered while the engine still
    // exists.
    engine::Services::Reset();
}

void ServicesWorld::Advance(double seconds) {
    *now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

game::DataManager& ServicesWorld::data() {
    game::DataManager* dm = game::DataManager::Instance();
    if (!dm->gameData) Step();  // Start loads the save
    return *dm;
}

void ServicesWorld::StartAnalytics() {
    // An existing manager ends the call here, so StartAds can follow an explicit StartAnalytics
    // without adding the components twice.
    if (game::FirebaseManager::Instance()) return;
    data();
    auto& go = engine::GameObject::Create("Analytics");
    go.AddComponent<game::FirebaseManager>();
    go.AddComponent<game::AppsflyerHelper>();
    game::FirebaseManager::Init(nullptr);
    // The fakes answer the dependency check and the fetch through main-thread posts, so frames
    // must run before the answers arrive.
    Step(2);
}

game::AdsManager& ServicesWorld::StartAds(bool initialiseFormats) {
    StartAnalytics();
    auto& go = engine::GameObject::Create("Ads");
    go.SetActive(false);  // the ids are in place before Awake reads them
    auto& max = go.AddComponent<game::MaxHelper>();
    max.units = {.sdkKey = "sdk",
                 .appId = "app",
                 .interstitial = kInter,
                 .rewarded = kReward,
                 .banner = kBanner,
                 .mrec = kMrec};
    auto& ads = go.AddComponent<game::AdsManager>();
    go.SetActive(true);
    Step();
    // At the default delta these 9.2 seconds are 552 frames. They advance engine time only; the
    // pacing clock moves through Advance alone.
    if (initialiseFormats) StepSeconds(2.1 + 7.1);
    return ads;
}
