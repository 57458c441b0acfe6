/*
 * Reads the live scene and answers where a finger could go now: buttons to tap, and strokes to
 * turn a sheet, cut, lay tape or press a seal. Nothing is kept between calls; each one searches
 * the scene again and gives points in viewport pixels. World objects go through the main camera
 * and UI rectangles through their canvas. Button taps are also tested with the event system's
 * raycast, so a covered button is no target. An empty result means there is nothing to do there at
 * this moment, and the caller may ask again in a later frame.
 */
#include "game/autoplay/SceneTargets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/items/Tape.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/CurlBook.h"
#include "game/gameplay/steps/DoingStepSeals.h"
#include "game/gameplay/steps/DoingStepSlice.h"
#include "game/journal/UIMyPages.h"
#include "game/ui/SelectItem.h"
#include "game/ui/UIIngame.h"

namespace game::SceneTargets {
namespace {

using engine::Vec2;

template <class T>
std::vector<T*> AllActive() {
    std::vector<T*> out;
    for (const auto& root : engine::Engine::Current().scene().Roots())
        root->GetComponentsInChildren<T>(out);
    return out;
}

template <class T>
T* FirstActive() {
    for (const auto& root : engine::Engine::Current().scene().Roots())
        if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

// A finger stays on the glass: points past the edges move in to just inside them.
Vec2 OnScreen(Vec2 p) {
    constexpr float kEdge = 3;
    Vec2 size = engine::InputSystem::Current().raw.viewportSize();
    return {std::clamp(p.x, kEdge, size.x - kEdge), std::clamp(p.y, kEdge, size.y - kEdge)};
}

// Without a main camera there is no point to give, and the strokes built on this one are dropped.
std::optional<Vec2> WorldToScreen(engine::Vec3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world).xy();
}

// A box on screen, by its lowest and highest corners.
struct ScreenBox {
    Vec2 low, high;
};

// The page's paper on screen, a tape strip's half width inside its edges.
std::optional<ScreenBox> PaperOnScreen(const Level& level) {
    constexpr float kInset = 0.6f;  // world units
    const engine::Transform* page = level.bookInside.Get();
    const auto* paper = page ? page->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!paper) return std::nullopt;
    engine::UiRect r = paper->LocalBounds();
    auto a = WorldToScreen(page->TransformPoint({r.x + kInset, r.y + kInset, 0}));
    auto b =
        WorldToScreen(page->TransformPoint({r.x + r.width - kInset, r.y + r.height - kInset, 0}));
    if (!a || !b) return std::nullopt;
    // The smaller and larger of each coordinate are taken, so a page that is mirrored on screen
    // still gives a box with low below high.
    return ScreenBox{{std::min(a->x, b->x), std::min(a->y, b->y)},
                     {std::max(a->x, b->x), std::max(a->y, b->y)}};
}

// The raycast may hit a label or picture inside the button, so the nearest Selectable at or above
// the hit is compared. Another control lying on top gives a different Selectable, and the answer
// is false.
bool Reaches(Vec2 point, const engine::Button& button) {
    auto* events = engine::EventSystem::current();
    if (!events) return false;
    engine::GameObject* hit = events->Raycast(point);
    if (!hit) return false;
    return hit->GetComponentInParent<engine::Selectable>() == &button;
}

// The stroke that turns `book`'s top sheet now: from its lower corner farther out to past
// the other one; none while it cannot turn.
std::optional<Stroke> TurnStroke(const engine::PageCurlBook& book) {
    if (!book.enabled() || !book.interactable ||
        book.phase() != engine::PageCurlBook::Phase::Idle ||
        book.currentSheet() >= book.SheetCount())
        return std::nullopt;
    auto* rt = dynamic_cast<const engine::RectTransform*>(&book.transform());
    if (!rt) return std::nullopt;
    auto c = ScreenCorners(*rt);
    // The corner farther out is taken, so the one it is pulled to stays on screen; the
    // finger lands just inside the sheet and ends where the corner lies just past the
    // other one (a turn needs most of the way across; past the sheet is not needed).
    float middle = engine::InputSystem::Current().raw.viewportSize().x / 2;
    // With a screen 1000 wide and lower corners at x 500 and 900, the right one is 400 from the
    // middle and the left one 0, so the pull starts at the right.
    bool fromRight = std::abs(c[3].x - middle) >= std::abs(c[0].x - middle);
    Vec2 corner = fromRight ? c[3] : c[0], other = fromRight ? c[0] : c[3];
    Vec2 across = other - corner, up = c[1] - c[0];
    Vec2 start = OnScreen(corner + across * 0.04f + up * 0.04f);
    // The finger holds the sheet a little away from its corner, and that gap is taken off the end
    // as well. With corners at 900 and 500, `across` is -400: the finger starts at 884 and ends at
    // 464, which puts the corner at 480, 20 past the other one.
    Vec2 end = other + across * 0.05f - (corner - start);
    return Stroke{start, OnScreen(end), book.gameObject().name()};
}

}  // namespace

// The order is fixed: lower left, upper left, upper right, lower right in the rectangle's own
// axes. TurnStroke and TapPoint rely on these indices.
std::array<Vec2, 4> ScreenCorners(const engine::RectTransform& rt) {
    engine::UiRect r = rt.rect();
    engine::Affine2D toScreen = engine::Canvas::LocalToScreen(rt);
    return {toScreen.Apply(r.min()), toScreen.Apply({r.x, r.y + r.height}), toScreen.Apply(r.max()),
            toScreen.Apply({r.x + r.width, r.y})};
}

std::optional<Vec2> TapPoint(const engine::Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.IsInteractable()) return std::nullopt;
    auto* rt = dynamic_cast<const engine::RectTransform*>(&button.transform());
    if (!rt) return std::nullopt;
    auto c = ScreenCorners(*rt);
    // Halfway between opposite corners is the centre even when the rectangle is rotated.
    Vec2 middle = (c[0] + c[2]) * 0.5f;
    // A hit test walks the whole scene: only a point on the glass is worth one, or a long
    // tray costs a walk for every cell scrolled out of sight.
    const Vec2 size = engine::InputSystem::Current().raw.viewportSize();
    if (middle.x < 0 || middle.y < 0 || middle.x > size.x || middle.y > size.y) return std::nullopt;
    if (!Reaches(middle, button)) return std::nullopt;
    return middle;
}

// The name is compared first, so the costly hit test in TapPoint runs for matching buttons alone.
std::vector<engine::Button*> ReachableButtons(std::string_view name) {
    std::vector<engine::Button*> out;
    for (engine::Button* b : AllActive<engine::Button>())
        if (b->gameObject().name() == name && TapPoint(*b)) out.push_back(b);
    return out;
}

// `parent` names the direct parent, not an ancestor farther up; when it is empty, the first
// reachable button of that name is taken.
engine::Button* ReachableButton(std::string_view name, std::string_view parent) {
    for (engine::Button* b : ReachableButtons(name)) {
        engine::GameObject* up = b->gameObject().ParentObject();
        if (parent.empty() || (up && up->name() == parent)) return b;
    }
    return nullptr;
}

std::vector<SelectItem*> TrayCells(const UIIngame& hud) {
    std::vector<SelectItem*> out;
    for (const auto& cell : hud.listSelectItem)
        if (cell && cell->button && TapPoint(*cell->button)) out.push_back(cell.Get());
    return out;
}

// A book that is busy turning or has no sheet left is passed over, so there can be no stroke while
// SheetShown is still true.
std::optional<Stroke> CurlStroke() {
    for (CurlBook* book : AllActive<CurlBook>())
        if (auto stroke = TurnStroke(*book)) return stroke;
    return std::nullopt;
}

std::optional<Stroke> JournalStroke() {
    UIMyPages* pages = MyPages();
    JournalBook* book = pages ? pages->book.Get() : nullptr;
    if (!book || !book->gameObject().activeInHierarchy()) return std::nullopt;
    return TurnStroke(*book);
}

bool SheetShown() {
    return FirstActive<CurlBook>() != nullptr;
}

// Gives the four cuts along the first visible guide that has a sprite, in the order left, right,
// bottom, top of its picture. The list is empty unless the current step is a slicing one.
std::vector<Stroke> GuideStrokes() {
    Level* level = CurrentLevel();
    if (!level || !level->currentStep) return {};
    auto* slice = dynamic_cast<DoingStepSlice*>(level->currentStep.Get());
    engine::Camera* camera = engine::Camera::main();
    if (!slice || !camera) return {};
    for (const auto& guide : slice->guideList) {
        if (!guide || !guide->activeInHierarchy()) continue;
        auto* sprite = guide->GetComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        engine::UiRect r = sprite->LocalBounds();
        engine::Affine2D world = guide->transform().WorldMatrix();
        // Takes fractions of the picture: 0 and 1 are its edges, and values beyond them lie
        // outside it.
        auto at = [&](float fx, float fy) {
            Vec2 local{r.x + r.width * fx, r.y + r.height * fy};
            return camera->WorldToScreenPoint(engine::Vec3(world.Apply(local))).xy();
        };
        // The guide marks a box inside its picture; each side is cut from edge to edge.
        constexpr float kIn = 0.18f, kPast = -0.15f;
        // For a picture from -1 to 1 both ways, the first cut runs at x = -0.64 from y = -1.3 to y
        // = 1.3, so it begins and ends outside the picture.
        return {{at(kIn, kPast), at(kIn, 1 - kPast)},
                {at(1 - kIn, kPast), at(1 - kIn, 1 - kPast)},
                {at(kPast, kIn), at(1 - kPast, kIn)},
                {at(kPast, 1 - kIn), at(1 - kPast, 1 - kIn)}};
    }
    return {};
}

std::optional<Stroke> TapeStroke(Vec2 reach) {
    Level* level = CurrentLevel();
    std::optional<ScreenBox> page = level ? PaperOnScreen(*level) : std::nullopt;
    for (Tape* tape : AllActive<Tape>()) {
        if (tape->isDone || tape->isLock || tape->isDrawing || !tape->tapeRoll ||
            !tape->tapeRoll->gameObject().activeInHierarchy())
            continue;
        auto roll = WorldToScreen(tape->tapeRoll->transform().position());
        if (!roll) continue;
        // The strip runs `lengthRatio` times the finger's way: like a careful player, the
        // finger turns back, or stops short, where the strip would leave the paper.
        float ratio = tape->lengthRatio;
        // Works on one axis. With ratio 2, from 100, way 80 and limits 50 to 200, the strip would
        // end at 260, so the way turns to -80; that end, -60, is clamped to 50, and the finger
        // moves (50 - 100) / 2 = -25.
        auto keep = [ratio](float from, float way, float min, float max) {
            if (from + way * ratio < min || from + way * ratio > max) way = -way;
            return (std::clamp(from + way * ratio, min, max) - from) / ratio;
        };
        // The ratio must be above zero because `keep` divides by it; otherwise, or with no paper
        // found, `reach` is used as it was passed.
        if (page && ratio > 0)
            reach = {keep(roll->x, reach.x, page->low.x, page->high.x),
                     keep(roll->y, reach.y, page->low.y, page->high.y)};
        return Stroke{OnScreen(*roll), OnScreen(*roll + reach), tape->gameObject().name()};
    }
    return std::nullopt;
}

// `offset` is in pixels from the page's own position on screen, which is where the tool is
// carried.
std::optional<Stroke> SealStroke(Vec2 offset) {
    Level* level = CurrentLevel();
    if (!level || !level->currentStep || !level->bookInside) return std::nullopt;
    auto* seals = dynamic_cast<DoingStepSeals*>(level->currentStep.Get());
    // A tool still dropping in cannot be taken yet.
    if (!seals || !seals->itemWithAnimation ||
        !seals->itemWithAnimation->gameObject().activeInHierarchy() ||
        seals->itemWithAnimation->isLock())
        return std::nullopt;
    auto tool = WorldToScreen(seals->itemWithAnimation->transform().position());
    auto page = WorldToScreen(level->bookInside->position());
    if (!tool || !page) return std::nullopt;
    return Stroke{OnScreen(*tool), OnScreen(*page + offset),
                  seals->itemWithAnimation->gameObject().name()};
}

// `fraction` runs from 0 to 1 across the viewport. A point over a Selectable gives nothing, even
// if that control cannot be pressed just now.
std::optional<Vec2> AwayFromButtons(Vec2 fraction) {
    auto* events = engine::EventSystem::current();
    if (!events) return std::nullopt;
    Vec2 size = engine::InputSystem::Current().raw.viewportSize();
    Vec2 point = OnScreen({size.x * fraction.x, size.y * fraction.y});
    engine::GameObject* hit = events->Raycast(point);
    if (hit && hit->GetComponentInParent<engine::Selectable>()) return std::nullopt;
    return point;
}

// There are three answers: empty for no video on screen, false while its countdown shows, true
// once the reward is there. The countdown is looked for first, so it wins if both are visible.
std::optional<bool> RewardedAdEarned() {
    for (const auto& root : engine::Engine::Current().scene().Roots()) {
        if (root->name() != "HouseAd" || !root->activeInHierarchy()) continue;
        for (bool earned : {false, true})
            if (engine::Transform* pill =
                    root->transform().Find(earned ? "Card/Earned" : "Card/Countdown");
                pill && pill->gameObject().activeInHierarchy())
                return earned;
    }
    return std::nullopt;
}

// Empty means no sheet can be cut now, which differs from 0, a sheet ready but still uncut.
std::optional<int> CutsOnSheet() {
    Level* level = CurrentLevel();
    auto* slice = level ? dynamic_cast<DoingStepSlice*>(level->currentStep.Get()) : nullptr;
    if (!slice || !slice->slicer || !slice->slicer->enabled()) return std::nullopt;
    return slice->sliceNumber;
}

Level* CurrentLevel() {
    return FirstActive<Level>();
}

UIIngame* Hud() {
    return FirstActive<UIIngame>();
}

// The screen counts just in its IsShow state; in any other state the result is null, and
// JournalStroke then offers no stroke.
UIMyPages* MyPages() {
    UIMyPages* pages = FirstActive<UIMyPages>();
    return pages && pages->state() == UIAnimStatus::IsShow ? pages : nullptr;
}

}  // namespace game::SceneTargets
