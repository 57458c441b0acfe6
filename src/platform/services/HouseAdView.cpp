/*
 * Builds the ad's objects in code, one layout per kind, under a root canvas that the view owns.
 * The constructor stores the callbacks, subscribes to language changes and runs one builder; after
 * that the owner drives the ad through ShowClose, Countdown and SetVisible. Translated labels go
 * through Words, which remembers key and argument so that Relabel can redo them in a new language.
 * Objects are held by references that can turn null, so each later call looks them up again and
 * does nothing when they are gone.
 */
#include "platform/services/HouseAdView.h"

#include "engine/kit/Localization.h"
#include "engine/services/AdBand.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FitInParent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace platform {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

constexpr Color kInk{0.24f, 0.17f, 0.22f, 1};
constexpr Color kShade{0.09f, 0.07f, 0.1f, 0.9f};
constexpr Color kPaper{1, 0.97f, 0.92f, 1};
constexpr Color kMint{0.71f, 0.9f, 0.82f, 1};

// Parents the new object before its rect is set. With equal anchors, size is the size itself; with
// anchors apart, it is added to the stretch between them, so {0, 0} fills it exactly.
RectTransform& Node(const char* name, engine::Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 size, Vec2 at = {}) {
    engine::GameObject& g = engine::GameObject::Create(name);
    g.transform().SetParent(&parent, false);
    auto& rt = g.UseTransform<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = size;
    rt.anchoredPosition = at;
    return rt;
}

RectTransform& Centered(const char* name, engine::Transform& parent, Vec2 size, Vec2 at = {}) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
}

// A picture with a nine-slice `border` keeps its rounded corners at any size.
engine::Image& Fill(RectTransform& rt, Color color, const std::string& sprite = {},
                    engine::SpriteBorder border = {}) {
    // The colour tints the picture; without a sprite it is a plain filled rectangle. Slicing is
    // switched on only for a border that is not all zero.
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.color = color;
    if (!sprite.empty()) {
        image.sprite = engine::Sprite(sprite);
        image.sprite.border = border;
        if (border.Any()) image.type = engine::SpriteDrawMode::Sliced;
    }
    return image;
}

// Each of these must also be listed in ArtFiles, or it would not be made ready before the first
// ad.
constexpr const char* kPanelArt = "art/ui/panel.svg";
constexpr const char* kPillArt = "art/ui/pill_mint.svg";
constexpr const char* kSheetArt = "art/papers/cream.svg";
constexpr const char* kCherriesArt = "art/stickers/cherries.svg";
constexpr const char* kDaisyArt = "art/stickers/daisy.svg";
constexpr const char* kRainbowArt = "art/stickers/rainbow.svg";

constexpr engine::SpriteBorder kPanelBorder{40, 40, 40, 40};
constexpr engine::SpriteBorder kPillBorder{52, 0, 52, 0};

// Long translations shrink to fit their box.
engine::Text& Label(RectTransform& rt, const std::string& text, int size, Color color,
                    const char* font = "bold") {
    auto& t = rt.gameObject().AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    // Text may shrink to half its size, 44 to 22 for instance; with wrapping off it stays on one
    // line.
    t.minFontSize = size / 2;
    t.wrap = false;
    t.color = color;
    t.font = font;
    t.alignment = engine::TextAnchor::MiddleCenter;
    // Labels let touches through, so a tap on the words reaches the button behind them.
    t.raycastTarget = false;
    return t;
}

void OnClick(engine::GameObject& g, std::function<void()> action) {
    auto& button = g.AddComponent<engine::Button>();
    button.onClick.AddListener(button, [action = std::move(action)] {
        if (action) action();
    });
}

std::string Translate(const std::string& key, const std::string& arg) {
    // Only the first {0} is replaced; a text without one is returned as it is, so keys that take
    // no argument can share this path.
    std::string text = engine::Localization::Global().Get(key);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

// A page for a medium rectangle that sits on its band and shrinks with it.
RectTransform& OnBand(engine::Transform& root, engine::AdFormat format) {
    // Starts as a strip of full width and no height; AdBandRect is told which format's band it
    // stands for.
    auto& band = Node("Band", root, {0, 0}, {1, 0}, {0, 0});
    auto& place = band.gameObject().AddComponent<engine::AdBandRect>();
    place.format = format;
    return band;
}

}  // namespace

// Sets the text now and files it for Relabel. A label already on file has its entry replaced
// rather than added again, which keeps the list from growing as the countdown changes the same
// label every second.
engine::Text& HouseAdView::Words(engine::Text& text, std::string key, std::string arg) {
    text.text = Translate(key, arg);
    for (Wording& w : wordings_)
        if (w.text.Get() == &text) {
            w.key = std::move(key);
            w.arg = std::move(arg);
            return text;
        }
    wordings_.push_back({engine::Ref<engine::Text>(&text), std::move(key), std::move(arg)});
    return text;
}

void HouseAdView::Relabel() {
    // The stored argument is used again, so a countdown at 3 still says 3 after the language
    // changes. Labels that no longer exist are skipped.
    for (const Wording& w : wordings_)
        if (engine::Text* text = w.text.Get()) text->text = Translate(w.key, w.arg);
}

// The small "AD" mark every house ad carries.
void HouseAdView::Badge(engine::Transform& parent, Vec2 anchor, Vec2 at) {
    auto& badge = Node("Badge", parent, anchor, anchor, {220, 58}, at);
    Fill(badge, kInk);
    Words(Label(Centered("Text", badge, {200, 58}), "", 32, kPaper), "AdBadge");
}

void HouseAdView::Headline(RectTransform& rt, const HouseAdArt& art, int size) {
    engine::Text& text = Label(rt, "", size, kInk);
    // Page 0 or below means the art shows no particular page, and the headline falls back to the
    // general one.
    if (art.page > 0)
        Words(text, "AdDecoratePage", std::to_string(art.page));
    else
        Words(text, "AdNewPages");
}

HouseAdView::HouseAdView(Kind kind, const HouseAdArt& art, std::function<void()> onClick,
                         std::function<void()> onClose)
    : kind_(kind), onClick_(std::move(onClick)), onClose_(std::move(onClose)) {
    // The listener captures this, so the connection must not outlive the view.
    languageChanged_ =
        engine::Localization::Global().LocalizationChanged.AddListener([this] { Relabel(); });
    // kind_ and both callbacks are already set here; BuildFullScreen reads kind_ to decide whether
    // the ad gets its reward pills.
    switch (kind) {
        case Kind::Interstitial:
        case Kind::Rewarded:
            BuildFullScreen(art);
            break;
        case Kind::Banner:
            BuildBanner();
            break;
        case Kind::MRec:
            BuildMRec(art);
            break;
    }
}

// Destroying the root is enough, since every node the builders make hangs below it. The reference
// is null if the object went away earlier.
HouseAdView::~HouseAdView() {
    if (engine::GameObject* root = root_.Get()) engine::Destroy(root);
}

// Must run first in each builder: it makes the canvas the other nodes hang from and sets root_,
// which SetVisible and the destructor rely on.
engine::GameObject& HouseAdView::Root(int order) {
    engine::GameObject& g = engine::GameObject::Create("HouseAd");
    g.UseTransform<RectTransform>();
    g.AddComponent<engine::Canvas>().sortingOrder = order;
    // Scaled as the game's interface, so the band the screens keep clear is the ad's own.
    auto& scaler = g.AddComponent<engine::CanvasScaler>();
    scaler.matchWidthOrHeight = 0.5f;
    scaler.wideMatchesHeight = true;
    root_.Reset(&g);
    return g;
}

void HouseAdView::BuildFullScreen(const HouseAdArt& art) {
    // Above the 31000 of the banner and the MRec, so a full-screen ad covers them.
    engine::Transform& root = Root(32000).transform();
    // The shade catches every touch, so nothing under the ad reacts.
    Fill(Node("Shade", root, {0, 0}, {1, 1}, {0, 0}), kShade);
    auto& card = Centered("Card", root, {900, 1380}, {0, -20});
    Fill(card, kPaper, kPanelArt, kPanelBorder);
    // The card's 900 by 1380 is its design size; FitInParent fits it into the root with a margin
    // of 30.
    card.gameObject().AddComponent<engine::FitInParent>().margin = 30;
    // The whole card is one button. The callback is tested when tapped, so a view made without one
    // simply ignores the tap.
    OnClick(card.gameObject(), [this] {
        if (onClick_) onClick_();
    });
    Badge(card, {0.5f, 1}, {0, -90});
    Headline(Node("Headline", card, {0.5f, 1}, {0.5f, 1}, {800, 120}, {0, -190}), art, 60);
    if (!art.picture.empty()) {
        Fill(Centered("Picture", card, {640, 640}, {0, 30}), Color::White(), art.picture);
    } else {
        // The "new pages" card: three stickers fanned over a fresh sheet.
        Fill(Centered("Sheet", card, {620, 620}, {0, 30}), kMint, kSheetArt);
        Fill(Centered("Sticker1", card, {260, 260}, {-170, 120}), Color::White(), kCherriesArt);
        Fill(Centered("Sticker2", card, {260, 260}, {170, 80}), Color::White(), kDaisyArt);
        Fill(Centered("Sticker3", card, {300, 300}, {0, -150}), Color::White(), kRainbowArt);
    }
    Words(Label(Node("Call", card, {0.5f, 0}, {0.5f, 0}, {800, 90}, {0, 300}), "", 44, kInk,
                "regular"),
          "AdCall");
    if (kind_ == Kind::Rewarded) {
        // Two pills in one place, so whoever looks can tell a reward earned from one to come.
        // Ink on mint reads at well over 4.5:1, like the other labels.
        auto pill = [&card](const char* name) -> engine::Text& {
            auto& rt = Node(name, card, {0.5f, 0}, {0.5f, 0}, {560, 110}, {0, 160});
            Fill(rt, Color::White(), kPillArt, kPillBorder);
            return Label(Centered("Text", rt, {480, 110}), "", 46, kInk);
        };
        // The two references differ in kind: countdown_ is the label, whose text changes, while
        // earned_ is the whole pill, the label's parent, which is only switched on and off.
        countdown_.Reset(&pill("Countdown"));
        engine::Text& earned = pill("Earned");
        Words(earned, "AdRewardEarned");
        earned_.Reset(earned.gameObject().ParentObject());
        // Hidden until Countdown reaches 0; before the first Countdown call the other pill is up
        // with no text.
        earned_->SetActive(false);
    }
    // Hangs from the root and not the card, so closing is a button of its own and not part of the
    // card's tap area. It also keeps its size when the card is fitted to the screen.
    auto& close = Node("Close", root, {1, 1}, {1, 1}, {130, 130}, {-110, -110});
    Fill(close, kInk);
    Label(Centered("X", close, {130, 130}), "X", 64, kPaper);
    OnClick(close.gameObject(), [this] {
        if (onClose_) onClose_();
    });
    // Inactive from the start, so it can be neither seen nor tapped until ShowClose.
    close.gameObject().SetActive(false);
    close_.Reset(&close.gameObject());
}

void HouseAdView::BuildBanner() {
    engine::Transform& root = Root(31000).transform();
    // Anchors at both ends and no extra size make the strip exactly as large as its band.
    auto& strip = Node("Banner", OnBand(root, engine::AdFormat::Banner), {0, 0}, {1, 1}, {0, 0});
    Fill(strip, kMint);
    OnClick(strip.gameObject(), [this] {
        if (onClick_) onClick_();
    });
    Fill(Node("Sticker", strip, {0, 0.5f}, {0, 0.5f}, {130, 130}, {100, 0}), Color::White(),
         kDaisyArt);
    // The -300 is taken off the strip's width: on a strip 1000 wide the label gets 700, leaving
    // room for the sticker and the badge.
    Words(Label(Node("Text", strip, {0, 0}, {1, 1}, {-300, 0}, {40, 0}), "", 44, kInk), "AdBanner");
    Words(Label(Node("Badge", strip, {1, 1}, {1, 1}, {160, 40}, {-90, -26}), "", 26, kInk),
          "AdBadge");
}

void HouseAdView::BuildMRec(const HouseAdArt& art) {
    engine::Transform& root = Root(31000).transform();
    auto& box = Centered("MRec", OnBand(root, engine::AdFormat::MRec), {900, 750});
    Fill(box, kPaper, kPanelArt, kPanelBorder);
    box.gameObject().AddComponent<engine::FitInParent>().margin = 30;
    OnClick(box.gameObject(), [this] {
        if (onClick_) onClick_();
    });
    // Anchored to a corner here, while the full-screen card centres its badge along the top edge.
    Badge(box, {0, 1}, {170, -90});
    Headline(Node("Headline", box, {0.5f, 1}, {0.5f, 1}, {820, 100}, {0, -160}), art, 48);
    // Art without a picture gets the single rainbow sticker in place of the fanned sheet of the
    // full-screen card.
    const std::string picture = art.picture.empty() ? kRainbowArt : art.picture;
    Fill(Centered("Picture", box, {380, 380}, {0, -60}), Color::White(), picture);
}

std::vector<std::string> HouseAdView::ArtFiles(const std::vector<HouseAdArt>& previews) {
    // The built-in pictures are listed whatever the previews are, since the card and the frames
    // need them even with no previews. Previews without a picture add nothing, and repeated
    // pictures are not merged.
    std::vector<std::string> files{kPanelArt,    kPillArt,  kSheetArt,
                                   kCherriesArt, kDaisyArt, kRainbowArt};
    for (const HouseAdArt& art : previews)
        if (!art.picture.empty()) files.push_back(art.picture);
    return files;
}

void HouseAdView::ShowClose() {
    // Only full-screen ads set close_; on a banner or MRec this does nothing.
    if (engine::GameObject* close = close_.Get()) close->SetActive(true);
}

// Above 0 the counting pill shows the number; at 0 or below it gives way to the earned one. Ads
// that are not rewarded have neither pill and return early.
void HouseAdView::Countdown(int secondsLeft) {
    engine::Text* text = countdown_.Get();
    engine::GameObject* earned = earned_.Get();
    if (!text || !earned) return;
    if (secondsLeft > 0) Words(*text, "AdRewardIn", std::to_string(secondsLeft));
    // The parent is the pill itself: switching off just the label would leave its empty background
    // on screen.
    if (engine::GameObject* counting = text->gameObject().ParentObject())
        counting->SetActive(secondsLeft > 0);
    earned->SetActive(secondsLeft <= 0);
}

// Reads the button's own switch, so the answer follows ShowClose and is false for kinds that have
// no close button.
bool HouseAdView::closable() const {
    const engine::GameObject* close = close_.Get();
    return close && close->activeSelf();
}

// Switches the whole tree at the root without freeing it, so a hidden banner comes back with the
// same art and labels. Language changes still reach it while hidden, because Relabel does not ask
// whether the ad is visible.
void HouseAdView::SetVisible(bool visible) {
    if (engine::GameObject* root = root_.Get()) root->SetActive(visible);
}

}  // namespace platform
