/*
 * Drives a scripted walk through the menus as a queue of moves, each a condition polled once per
 * frame until it gives true. BeforeFrame feeds the finger script, tries the front move and drops
 * it when done; when the queue runs dry it takes the next language and PlanLanguage queues that
 * language's whole route. The route is planned ahead, so the lambdas look up screens and buttons
 * only when their move runs. Inspect judges a screen, and Fail, reached from a fault or from a
 * move that outlasts its patience, ends the tour for good.
 */
#include "game/autoplay/Tour.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/kit/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/services/IAdNetwork.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/autoplay/SceneTargets.h"
#include "game/events/EventDispatcher.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/LanguageObj.h"
#include "game/ui/UIListLevel.h"

namespace game {
namespace {

using engine::Vec2;

// IsReady, Load and Show must all be given this same unit, or the tour would wait for one ad and
// ask for another.
constexpr const char* kAdUnit = "tour";

// Pauses and patience are both measured on this real-time clock, so they do not depend on how game
// time runs.
double Now() {
    return engine::Time::realtimeSinceStartup();
}

template <class T>
T* FirstActive() {
    for (const auto& root : engine::Engine::Current().scene().Roots())
        if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

// The active object called `name` under `root` (depth first).
engine::GameObject* Under(engine::GameObject& root, std::string_view name) {
    // An inactive object hides its whole branch, so nothing below it is searched.
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name() == name) return &root;
    for (int i = 0; i < root.transform().childCount(); ++i)
        if (auto* found = Under(root.transform().GetChild(i).gameObject(), name)) return found;
    return nullptr;
}

// The screen or popup called `name` on the interface canvas, when it shows.
engine::GameObject* Screen(std::string_view name) {
    for (const auto& root : engine::Engine::Current().scene().Roots())
        if (auto* canvas = Under(*root, "Canvas"))
            for (int i = 0; i < canvas->transform().childCount(); ++i) {
                // Only direct children of the canvas are compared, so an object of the same name
                // deeper inside another screen is not mistaken for the screen itself.
                engine::GameObject& g = canvas->transform().GetChild(i).gameObject();
                if (g.name() == name && g.activeInHierarchy()) return &g;
            }
    return nullptr;
}

// The full-screen house ad on screen: the ad root that has a close button.
engine::GameObject* FullScreenAd() {
    for (const auto& root : engine::Engine::Current().scene().Roots())
        if (root->name() == "HouseAd" && root->activeInHierarchy()) {
            std::vector<engine::Button*> buttons;
            root->GetComponentsInChildren<engine::Button>(buttons, true);
            // The Close button only has to exist here; whether a tap reaches it is a separate wait
            // in CheckAd, since a rewarded ad is also checked during its countdown.
            for (engine::Button* b : buttons)
                if (b->gameObject().name() == "Close") return root.get();
        }
    return nullptr;
}

std::string PathOf(const engine::GameObject& g) {
    std::string path = g.name();
    // Each parent is put in front, so the path reads from the root down, as in
    // "Canvas/Setting/Card/Close".
    for (const engine::GameObject* up = g.ParentObject(); up; up = up->ParentObject())
        path = up->name() + "/" + path;
    return path;
}

// Corners 0 and 2 are opposite each other, so their average is the centre even of a rotated
// rectangle: (100, 200) and (300, 260) give (200, 230).
Vec2 Middle(const engine::RectTransform& rt) {
    auto c = SceneTargets::ScreenCorners(rt);
    return (c[0] + c[2]) * 0.5f;
}

bool Inside(Vec2 p, const engine::RectTransform& rt) {
    auto c = SceneTargets::ScreenCorners(rt);
    // Taking the smaller and larger of each coordinate keeps the test right when the rectangle is
    // mirrored; points on the edge count as inside.
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// The scroll view a cell belongs to, when it lies in one.
const engine::RectTransform* ViewportOf(const engine::GameObject& g) {
    // The nearest "Viewport" above the object wins, and null means Inspect applies no list
    // clipping to the button.
    for (const engine::GameObject* up = g.ParentObject(); up; up = up->ParentObject())
        if (up->name() == "Viewport")
            return dynamic_cast<const engine::RectTransform*>(&up->transform());
    return nullptr;
}

// "German_level_list": a file name without spaces.
std::string ShotName(const std::string& language, std::string screen) {
    // "full-screen ad" in German becomes "German_fullscreen_ad": spaces turn into underscores and
    // hyphens vanish.
    std::replace(screen.begin(), screen.end(), ' ', '_');
    std::erase(screen, '-');
    return language + "_" + screen;
}

}  // namespace

// Only the wait for the home screen is queued here; the languages are planned by BeforeFrame once
// this move is done.
Tour::Tour(Settings settings) : settings_(std::move(settings)) {
    Then(
        "home: the play button never became reachable",
        [this] {
            // A first start may open on an app-open ad: it is closed as a player would.
            if (FullScreenAd()) {
                // The result of the tap is ignored on purpose: the move stays unfinished, and is
                // tried again each frame, until no full-screen ad is left.
                Tap(SceneTargets::ReachableButton("Close"));
                return false;
            }
            return SceneTargets::ReachableButton("Play", "Stage") != nullptr;
        },
        30);
}

void Tour::Then(std::string what, std::function<bool()> done, double patience) {
    moves_.push_back({std::move(what), std::move(done), patience});
}

void Tour::Settle(double seconds) {
    // The deadline is shared state because the lambda lives in a std::function, and it is set on
    // the first call, not when the pause is planned, which may be long before. Keep `seconds`
    // below the default patience of 10, which runs from that same first call, or the pause itself
    // fails the tour.
    auto until = std::make_shared<double>(-1);
    Then("a pause never ended", [until, seconds] {
        if (*until < 0) *until = Now() + seconds;
        return Now() >= *until;
    });
}

bool Tour::Tap(const engine::Button* button) {
    // False means "not yet": while an earlier click is still being fed, or the button is missing
    // or covered, the calling move simply tries again next frame.
    if (!button || !fingers_.idle()) return false;
    auto point = SceneTargets::TapPoint(*button);
    if (!point) return false;
    fingers_.Click(*point);
    return true;
}

// Tap giving true only means the click was handed to the finger script, so a second move waits
// until it has been fed and a pause then lets the interface respond.
void Tour::TapButton(std::string name, std::string parent, std::string screen) {
    Then(fmt::format("{}: the button {} cannot be reached", screen, name),
         [this, name, parent] { return Tap(SceneTargets::ReachableButton(name, parent)); });
    Then("a tap was never fed", [this] { return fingers_.idle(); });
    Settle();
}

// Returns the first fault found, buttons before labels; a missing event system counts as a fault
// because no hit test could be made.
std::string Tour::Inspect(const engine::GameObject& root) const {
    auto* events = engine::EventSystem::current();
    if (!events) return "no event system";
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren<engine::Button>(buttons);
    for (engine::Button* b : buttons) {
        auto* rt = dynamic_cast<const engine::RectTransform*>(&b->transform());
        if (!rt) continue;
        const Vec2 middle = Middle(*rt);
        // A list's cells count where the list shows them.
        if (const auto* viewport = ViewportOf(b->gameObject());
            viewport && !Inside(middle, *viewport))
            continue;
        engine::GameObject* hit = events->Raycast(middle);
        // A tap often lands on a child such as an icon or caption, so the hit is traced up to the
        // nearest selectable before it is compared with the button.
        const engine::Selectable* reached =
            hit ? hit->GetComponentInParent<engine::Selectable>() : nullptr;
        if (reached != b)
            return fmt::format("the button {} cannot be reached: a tap at its middle reaches {}",
                               PathOf(b->gameObject()), hit ? PathOf(*hit) : "nothing");
    }
    std::vector<engine::Text*> labels;
    root.GetComponentsInChildren<engine::Text>(labels);
    for (engine::Text* t : labels)
        if (!t->text.empty() && !t->FitsBox())
            return fmt::format("the label {} (\"{}\") runs out of its box or breaks inside a word",
                               PathOf(t->gameObject()), t->text);
    return {};
}

void Tour::Check(std::string screen, std::string root) {
    // The name is captured and looked up when the move runs, as the popup is usually not open yet
    // while the route is being planned.
    Check(screen, [root] { return Screen(root); });
}

void Tour::Check(std::string screen, std::function<engine::GameObject*()> find) {
    Then(fmt::format("{} never showed", screen), [this, screen, find] {
        engine::GameObject* g = find();
        if (!g) return false;
        // Fail only marks the outcome, so a faulty screen is still counted and, with pictures on,
        // still gets its picture.
        if (std::string fault = Inspect(*g); !fault.empty())
            Fail(fmt::format("{} in {}: {}", screen, language_, fault));
        ++checked_;
        if (settings_.pictures) shot_ = ShotName(language_, screen);
        return true;
    });
    Settle(0.05);
}

// The steps must stay in this order: load, show, wait until visible, check, close, wait until
// gone. A rewarded ad is checked twice, during the countdown and again once it can be closed; an
// interstitial only when closable.
void Tour::CheckAd(std::string screen, bool rewarded) {
    const engine::AdFormat format =
        rewarded ? engine::AdFormat::Rewarded : engine::AdFormat::Interstitial;
    Then("the tour's ad never loaded", [format] {
        engine::IAdNetwork& ads = engine::Services::AdNetwork();
        if (ads.IsReady(format, kAdUnit)) return true;
        // Asked again on every frame until the ad is ready or the move's patience of 10 seconds
        // runs out.
        ads.Load(format, kAdUnit);
        return false;
    });
    Then("the tour's ad never showed", [format] {
        engine::Services::AdNetwork().Show(format, kAdUnit, "tour");
        return true;
    });
    Then(fmt::format("{} never showed", screen), [] { return FullScreenAd() != nullptr; });
    if (rewarded) {
        Settle(1.2);  // the countdown runs
        Check(screen, FullScreenAd);
    }
    // The default patience of 10 seconds has to cover whatever is left of a rewarded ad's
    // countdown when this move starts.
    Then(fmt::format("{}: the close button never became reachable", screen),
         [] { return SceneTargets::ReachableButton("Close", "HouseAd") != nullptr; });
    Check(screen + " closable", FullScreenAd);
    TapButton("Close", "HouseAd", screen);
    Then(fmt::format("{} never closed", screen), [] { return FullScreenAd() == nullptr; });
}

// The route begins on the home screen and must lead back there, because the next language's route
// starts with the home screen's Setting button.
void Tour::PlanLanguage(const std::string& language) {
    TapButton("Setting", "Stage", "home");
    TapButton("Language", "Card", "settings");
    Then(fmt::format("the language popup: the entry for {} cannot be reached", language),
         [this, language] {
             // Gathered anew on every try, so entries that appear late are still found.
             std::vector<LanguageObj*> entries;
             for (const auto& root : engine::Engine::Current().scene().Roots())
                 root->GetComponentsInChildren<LanguageObj>(entries);
             for (LanguageObj* entry : entries)
                 if (entry->stringLanguage == language) return Tap(entry->btn.Get());
             return false;
         });
    Then("a tap was never fed", [this] { return fingers_.idle(); });
    Settle();
    Then(fmt::format("the language never changed to {}", language), [this, language] {
        // Set before the comparison so that a timeout here already names the new language; the
        // moves that lead here still report the previous one.
        language_ = language;
        return engine::Localization::Global().CurrentLanguage() == language;
    });
    Check("language", "PopupLanguage");
    TapButton("Close", "Card", "language");
    Check("settings", "Setting");
    TapButton("Close", "Card", "settings");
    Check("home", "Home");
    TapButton("ListLevel", "Stage", "home");
    Then("the level list never filled", [] {
        auto* list = FirstActive<UIListLevel>();
        engine::GridView* grid = list ? list->levelGrid.Get() : nullptr;
        // An empty grid keeps the move waiting, since the last index is the count less one: 40
        // items scroll to index 39.
        if (!grid || grid->ItemCount() == 0) return false;
        grid->MovePanelToItemIndex(grid->ItemCount() - 1);
        return true;
    });
    Settle();
    Check("level list", "ListLevel");
    TapButton("Back", "Header", "level list");
    TapButton("MyPages", "Stage", "home");
    Settle();
    Check("my pages", "MyPages");
    TapButton("Back", "Header", "my pages");
    Then("the rating popup never opened", [] {
        auto* router = FirstActive<GameUIManager>();
        // Runs once: the move ends in the same frame in which the router is found.
        if (router) router->ShowRate();
        return router != nullptr;
    });
    Settle();
    Check("rating", "PopupRate");
    TapButton("Close", "Card", "rating");
    Then("the no-internet popup never opened", [] {
        // The real connection is left alone; the event alone announces the loss, and the same
        // event with true follows after the check.
        EventDispatcher::Instance()->PostEvent(EventID::InternetConnection, false);
        return true;
    });
    Settle();
    Check("no internet", "PopupInternet");
    Then("the no-internet popup never closed", [] {
        EventDispatcher::Instance()->PostEvent(EventID::InternetConnection, true);
        return true;
    });
    Settle();
    CheckAd("full-screen ad", false);
    CheckAd("rewarded ad", true);
}

void Tour::Fail(const std::string& why) {
    // The first fault wins; later ones neither replace the message nor print another line.
    if (outcome_ != Outcome::Touring) return;
    outcome_ = Outcome::Failed;
    failure_ = why;
    if (report) report("tour: " + why);
}

void Tour::BeforeFrame(engine::Input& input) {
    // Fed before anything else, even after the tour has ended, so a tap already begun is still
    // played out. A click queued by a move below is first fed on the next frame.
    fingers_.FeedFrame(input);
    if (outcome_ != Outcome::Touring) return;
    if (moves_.empty()) {
        // The flag makes the empty list mean "every language" only once; without it the list,
        // emptied as the tour proceeds, would be refilled and the tour would never pass.
        if (!languagesKnown_) {
            if (settings_.languages.empty())
                settings_.languages = engine::Localization::Global().Languages();
            languagesKnown_ = true;
        }
        if (settings_.languages.empty()) {
            outcome_ = Outcome::Passed;
            if (report) report(fmt::format("tour: {} screens checked", checked_));
            return;
        }
        // Copied before the erase, which would leave a reference to the front element pointing at
        // something else.
        const std::string next = settings_.languages.front();
        settings_.languages.erase(settings_.languages.begin());
        PlanLanguage(next);
        return;
    }
    Move& move = moves_.front();
    // Patience counts from a move's first try, not from when it was queued.
    if (moveSince_ < 0) moveSince_ = Now();
    if (move.done()) {
        // A check that found a fault also gives true, so the outcome is looked at again before
        // moving on.
        if (outcome_ != Outcome::Touring) return;
        moves_.pop_front();
        moveSince_ = -1;
        return;
    }
    // Tested after the move was tried, so even a very long frame leaves each move at least one
    // attempt. With a patience of 10, a move first tried at second 100 fails on the first frame
    // past 110.
    if (Now() - moveSince_ > move.patience)
        Fail(fmt::format("{} (in {}, after {} s)", move.what,
                         language_.empty() ? "the first language" : language_, move.patience));
}

}  // namespace game
