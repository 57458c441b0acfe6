/*
 * Plays the part of an ad network with timers, dice and views of its own. Load queues a due time,
 * Tick lands it through Land, and a landed full-screen unit stays ready until one Show uses it up.
 * Banner and MRec skip that path: Show builds their view on first use and Hide only makes it
 * invisible. KeepTicking posts one Tick at a time to the main thread and stops once no load is
 * pending and no full-screen ad is up. Whatever happens goes to the listeners through Report.
 */
#include "platform/services/HouseAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/services/IUrlOpener.h"
#include "engine/services/MainThreadPost.h"
#include "engine/services/Services.h"

namespace platform {
namespace {

using engine::AdFormat;
using Kind = engine::AdNetworkEventKind;
using Clock = std::chrono::steady_clock;

const char* ModeName(HouseAdNetwork::Mode mode) {
    switch (mode) {
        case HouseAdNetwork::Mode::Fill:
            return "fill";
        case HouseAdNetwork::Mode::NoFill:
            return "no fill";
        case HouseAdNetwork::Mode::NoInternet:
            return "no internet";
    }
    return "?";
}

bool IsBox(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::MRec;
}

}  // namespace

// The seed is read from options_, not from the moved-from parameter; this relies on options_ being
// declared before random_.
HouseAdNetwork::HouseAdNetwork(Options options)
    : options_(std::move(options)), random_(options_.seed) {}

HouseAdNetwork::~HouseAdNetwork() = default;

// The placement is that of the full-screen ad on screen, and empty when there is none. Revenue is
// filled in for RevenuePaid alone.
void HouseAdNetwork::Report(Kind kind, const Key& key, std::string error, std::string landing) {
    listeners_.Post({.kind = kind,
                     .format = key.first,
                     .unitId = key.second,
                     .error = std::move(error),
                     .networkName = "house",
                     .placement = fullScreen_ ? fullScreen_->placement : std::string(),
                     .revenue = kind == Kind::RevenuePaid ? options_.revenuePerImpression : 0,
                     .landing = std::move(landing)});
}

void HouseAdNetwork::Initialise(const std::string&) {
    listeners_.Post({.kind = Kind::Initialised});
}

bool HouseAdNetwork::IsReady(AdFormat format, const std::string& unitId) {
    auto it = ready_.find({format, unitId});
    return it != ready_.end() && it->second;
}

void HouseAdNetwork::Load(AdFormat format, const std::string& unitId) {
    const Key key{format, unitId};
    for (const PendingLoad& p : loads_)
        if (p.key == key) return;  // one load per unit at a time
    // Holds just the due time; the outcome is decided when the load lands, so a CycleMode in
    // between still changes it.
    loads_.push_back({key, Now() + options_.latency});
    KeepTicking();
}

// Without internet no dice are rolled. The first roll decides failure and the second fill: rates
// of 0.2 and 0.5 with rolls 0.3 and 0.6 pass the first test and end as no fill.
void HouseAdNetwork::Land(const Key& key) {
    std::uniform_real_distribution<double> roll(0, 1);
    if (mode_ == Mode::NoInternet) return Report(Kind::LoadFailed, key, "no internet connection");
    if (roll(random_) < options_.failureRate) return Report(Kind::LoadFailed, key, "network error");
    if (mode_ == Mode::NoFill || roll(random_) >= options_.fillRate)
        return Report(Kind::LoadFailed, key, "no fill");
    ready_[key] = true;
    Report(Kind::Loaded, key);
}

HouseAdArt HouseAdNetwork::NextArt() {
    // Pages in turn, with the "new pages" card after each round.
    const std::size_t n = options_.previews.size();
    // With 2 previews the turns run 0, 1, card, 0, 1, card; with none, n + 1 is 1 and the card
    // comes each time.
    const std::size_t at = nextArt_++ % (n + 1);
    if (at == n) return {};
    return options_.previews[at];
}

void HouseAdNetwork::Show(AdFormat format, const std::string& unitId,
                          const std::string& placement) {
    const Key key{format, unitId};
    if (IsBox(format)) {
        // One view per format, whatever the unit: later calls only make it visible again, with no
        // new Loaded or RevenuePaid.
        auto& box = boxes_[format];
        if (!box) {
            if (mode_ == Mode::NoInternet)
                return Report(Kind::LoadFailed, key, "no internet connection");
            // A banner takes no turn from NextArt, so the round of pages moves on only for the
            // larger ads.
            const HouseAdArt art = format == AdFormat::Banner ? HouseAdArt{} : NextArt();
            box = std::make_unique<HouseAdView>(
                format == AdFormat::Banner ? HouseAdView::Kind::Banner : HouseAdView::Kind::MRec,
                art, [this, key, level = art.level] { Click(key, level); }, nullptr);
            Report(Kind::Loaded, key);
            Report(Kind::RevenuePaid, key);
        }
        box->SetVisible(true);
        return;
    }
    if (fullScreen_ || !IsReady(format, unitId))
        return Report(Kind::DisplayFailed, key,
                      fullScreen_ ? "another ad is on screen" : "not loaded");
    // One load pays for one showing; the unit has to be loaded again before the next.
    ready_[key] = false;
    const bool rewarded = format == AdFormat::Rewarded;
    fullScreen_ = std::make_unique<FullScreen>();
    fullScreen_->key = key;
    fullScreen_->placement = placement;
    fullScreen_->rewarded = rewarded;
    fullScreen_->shownAt = Now();
    const HouseAdArt art = NextArt();
    fullScreen_->level = art.level;
    fullScreen_->view = std::make_unique<HouseAdView>(
        rewarded ? HouseAdView::Kind::Rewarded : HouseAdView::Kind::Interstitial, art,
        [this, key, level = art.level] { Click(key, level); }, [this] { Close(); });
    Report(Kind::Displayed, key);
    Report(Kind::RevenuePaid, key);
    KeepTicking();
}

void HouseAdNetwork::Hide(AdFormat format, const std::string&) {
    // A Show refused for lack of internet leaves an empty slot in the map, hence the second test.
    if (auto it = boxes_.find(format); it != boxes_.end() && it->second)
        it->second->SetVisible(false);
}

void HouseAdNetwork::Click(const Key& key, const std::string& level) {
    Report(Kind::Clicked, key, {}, level);
    // Our own pages open in the game; only the "new pages" card leads to the store.
    if (level.empty() && !options_.clickUrl.empty())
        engine::Services::UrlOpener().Open(options_.clickUrl);
}

// The close button, the back key and PressClose all end here, and before closeAfter has passed all
// of them are ignored.
void HouseAdNetwork::Close() {
    if (!fullScreen_ || !fullScreen_->closable) return;
    // Copied because the reset below frees the original before Hidden is reported.
    const Key key = fullScreen_->key;
    // The close button's own callback may be running inside the view: it goes away out of
    // sight now and is freed next frame.
    std::shared_ptr<HouseAdView> view = std::move(fullScreen_->view);
    view->SetVisible(false);
    engine::PostToMainThread([view] {});
    fullScreen_.reset();
    Report(Kind::Hidden, key);
}

void HouseAdNetwork::PressClose() {
    Close();
}

void HouseAdNetwork::PressAd() {
    if (fullScreen_) Click(fullScreen_->key, fullScreen_->level);
}

HouseAdNetwork::Mode HouseAdNetwork::CycleMode() {
    // The 3 is the number of modes: a new Mode value needs it raised, and a name in ModeName.
    mode_ = static_cast<Mode>((static_cast<int>(mode_) + 1) % 3);
    engine::Log::InfoF("[HouseAds] {}", ModeName(mode_));
    return mode_;
}

void HouseAdNetwork::Tick(Clock::time_point now) {
    // Due loads leave the list first and land afterwards, so nothing that landing sets off can
    // disturb the list while it is being filtered.
    std::vector<Key> landed;
    std::erase_if(loads_, [&](const PendingLoad& p) {
        if (p.due > now) return false;
        landed.push_back(p.key);
        return true;
    });
    for (const Key& key : landed) Land(key);
    if (!fullScreen_) return;
    FullScreen& ad = *fullScreen_;
    // The back key is the ad's while it covers the game: once the close button shows it
    // closes the ad as the button would; before that it does nothing, as on a phone.
    if (engine::InputSystem::HasCurrent() && engine::InputSystem::Current().raw.TakeBackPress() &&
        ad.closable)
        return Close();
    // Closing and earning run on separate limits from the same start: with the defaults an ad
    // closed at 4 seconds reports Hidden and no reward.
    const auto shown = now - ad.shownAt;
    if (!ad.closable && shown >= options_.closeAfter) {
        ad.closable = true;
        ad.view->ShowClose();
    }
    // Once earned, a reward stays earned: the countdown never starts over.
    if (ad.rewarded && ad.lastCountdown != 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(options_.rewardAfter - shown);
        // Rounds up to whole seconds: 3800 ms left gives 4799 / 1000 = 4, so 0 appears only when
        // the time has fully run out.
        const int seconds = left.count() <= 0 ? 0 : static_cast<int>((left.count() + 999) / 1000);
        // Only a change reaches the view; the initial -1 matches no real value, so the first tick
        // always sets the text.
        if (seconds != ad.lastCountdown) {
            ad.view->Countdown(seconds);
            if (seconds == 0) Report(Kind::RewardReceived, ad.key);
            ad.lastCountdown = seconds;
        }
    }
}

// Engine seconds and the steady clock have different starting points, so times from the two must
// not be mixed.
std::chrono::steady_clock::time_point HouseAdNetwork::Now() {
    if (!engine::World::HasCurrent()) return Clock::now();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(engine::Time::realtimeSinceStartup())));
}

void HouseAdNetwork::KeepTicking() {
    if (ticking_ || !engine::World::HasCurrent()) return;
    ticking_ = true;
    // The weak pointer expires with the network, so a callback that outlives it returns before
    // touching this.
    engine::PostToMainThread([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        // Cleared before Tick, so a Load or Show made during it can post the next tick; the call
        // below then finds ticking_ set and does nothing.
        ticking_ = false;
        Tick(Now());
        if (!loads_.empty() || fullScreen_) KeepTicking();
    });
}

}  // namespace platform
