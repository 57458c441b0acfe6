#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace platform {

// What a house ad shows: a finished page of another level, or the "new pages" card.
struct HouseAdArt {
    std::string picture;  // empty: the "new pages" card
    std::string headline;
};

// One house ad drawn in the game window over everything else, built from interface
// objects: a full-screen interstitial or rewarded video with its close button (and the
// rewarded countdown), the banner strip at the bottom, or the medium rectangle above it.
class HouseAdView {
public:
    enum class Kind { Interstitial, Rewarded, Banner, MRec };

    HouseAdView(Kind kind, const HouseAdArt& art, std::function<void()> onClick,
                std::function<void()> onClose);
    ~HouseAdView();
    HouseAdView(const HouseAdView&) = delete;
    HouseAdView& operator=(const HouseAdView&) = delete;

    // The close button appears.
    void ShowClose();
    // The rewarded countdown: seconds left, or 0 once earned. The pill "Countdown" shows
    // while it runs, the pill "Earned" after.
    void Countdown(int secondsLeft);
    void SetVisible(bool visible);
    Kind kind() const { return kind_; }

private:
    engine::GameObject& Root(int order);
    void BuildFullScreen(const HouseAdArt& art);
    void BuildBanner();
    void BuildMRec(const HouseAdArt& art);

    Kind kind_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> earned_;
    std::function<void()> onClick_;
    std::function<void()> onClose_;
};

}  // namespace platform
