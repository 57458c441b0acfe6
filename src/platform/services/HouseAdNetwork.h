#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdListeners.h"
#include "engine/services/IAdNetwork.h"
#include "platform/services/HouseAdView.h"

namespace platform {

// An ad network of our own that fills every unit with house ads drawn in the game
// window: previews of finished pages and a "new pages" card. Loads take `latency` and
// fill, come back empty or fail as the settings say, so every path of the game can be
// tried by hand; F9 (CycleMode) switches between filling, no fill and no internet.
// Full-screen ads close with a button after a few seconds; a rewarded ad earns only once
// its countdown ran out. Reports come on the main thread at a later frame.
class HouseAdNetwork : public engine::IAdNetwork {
public:
    enum class Mode { Fill, NoFill, NoInternet };
    struct Options {
        double fillRate = 1.0;
        double failureRate = 0.0;
        std::chrono::milliseconds latency{1500};
        std::chrono::milliseconds closeAfter{3000};
        std::chrono::milliseconds rewardAfter{5000};
        std::vector<HouseAdArt> previews;  // the pages shown; the card comes in between
        std::string clickUrl;              // opened when the "new pages" card is tapped
        double revenuePerImpression = 0.002;
        unsigned seed = std::random_device{}();
    };

    explicit HouseAdNetwork(Options options);
    // The clock it runs on: the engine's frame clock rather than the wall, so a replay fed
    // the recorded frame times sees every ad load and close at the same frames.
    static std::chrono::steady_clock::time_point Now();
    ~HouseAdNetwork() override;

    engine::Connection AddListener(Listener listener) override {
        return listeners_.Add(std::move(listener));
    }
    void Initialise(const std::string& sdkKey) override;
    bool IsReady(engine::AdFormat format, const std::string& unitId) override;
    void Load(engine::AdFormat format, const std::string& unitId) override;
    void Show(engine::AdFormat format, const std::string& unitId,
              const std::string& placement) override;
    void Hide(engine::AdFormat format, const std::string& unitId) override;

    // Every picture its ads may show, to be made ready before the first one comes up.
    std::vector<std::string> ArtFiles() const { return HouseAdView::ArtFiles(options_.previews); }

    Mode CycleMode();
    Mode mode() const { return mode_; }
    // Moves the network's clock on: loads land, buttons appear, countdowns run. The
    // network ticks itself once a frame; tests call it with their own clock.
    void Tick(std::chrono::steady_clock::time_point now);
    bool FullScreenShowing() const { return bool(fullScreen_); }
    // Tests: taps on the ad on screen.
    void PressClose();
    void PressAd();

private:
    using Key = std::pair<engine::AdFormat, std::string>;
    struct PendingLoad {
        Key key;
        std::chrono::steady_clock::time_point due;
    };
    struct FullScreen {
        Key key;
        std::string placement;
        std::string level;  // the level the ad advertises
        std::unique_ptr<HouseAdView> view;
        std::chrono::steady_clock::time_point shownAt;
        bool closable = false;
        bool rewarded = false;
        int lastCountdown = -1;
    };

    void Report(engine::AdNetworkEventKind kind, const Key& key, std::string error = {},
                std::string landing = {});
    void Land(const Key& key);
    void Close();
    void Click(const Key& key, const std::string& level);
    HouseAdArt NextArt();
    void KeepTicking();

    Options options_;
    Mode mode_ = Mode::Fill;
    std::mt19937 random_;
    engine::AdListeners listeners_;
    std::vector<PendingLoad> loads_;
    std::map<Key, bool> ready_;
    std::unique_ptr<FullScreen> fullScreen_;
    std::map<engine::AdFormat, std::unique_ptr<HouseAdView>> boxes_;  // banner, MRec
    std::size_t nextArt_ = 0;
    bool ticking_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
