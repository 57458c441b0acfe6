#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Connection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

// What a house ad shows: a finished page of another level, or the "new pages" card.
struct HouseAdArt {
    std::string picture;  // empty: the "new pages" card
    int page = 0;         // the page number it names; 0: the "new pages" card
    std::string level;    // the level it advertises, opened when the ad is tapped
};

// One house ad drawn in the game window over everything else, built from interface
// objects: a full-screen interstitial or rewarded video with its close button (and the
// rewarded countdown), the banner strip at the bottom, or the medium rectangle on the
// ad band. Its words follow the game's language.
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
    // Whether the close button shows.
    bool closable() const;

    // Every picture a house ad may show, these previews' among them, so it can be made
    // ready before the first ad comes up.
    static std::vector<std::string> ArtFiles(const std::vector<HouseAdArt>& previews);

private:
    engine::GameObject& Root(int order);
    void BuildFullScreen(const HouseAdArt& art);
    void BuildBanner();
    void BuildMRec(const HouseAdArt& art);
    void Badge(engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 at);
    void Headline(engine::RectTransform& rt, const HouseAdArt& art, int size);
    // A label whose text is the translation of `key`, "{0}" replaced by `arg`.
    engine::Text& Words(engine::Text& text, std::string key, std::string arg = {});
    void Relabel();

    struct Wording {
        engine::Ref<engine::Text> text;
        std::string key, arg;
    };

    Kind kind_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> earned_;
    std::function<void()> onClick_;
    std::function<void()> onClose_;
    std::vector<Wording> wordings_;
    engine::Connection languageChanged_;
};

}  // namespace platform
