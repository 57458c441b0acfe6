/*
 * Stretches a strip sprite from a press point to the pointer, reading raw input on each Update.
 * ReadPointer turns touch phases or mouse buttons into Press, UpdateTape and Lift, with isDrawing
 * carrying the stroke from one to the next. Press saves the strip before changing it, so Lift can
 * put it back after a mere click. The interface block lives in the session's TapeSession, shared
 * by all tapes: a finger that starts over the interface raises it, and the first tape to find it
 * expired clears it.
 */
#include "game/gameplay/items/Tape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/events/Session.h"
#include "game/gameplay/level/PageArea.h"

namespace game {
namespace {
constexpr float kFallSpeed = 25;
constexpr float kMinFall = 0.5f, kMaxFall = 1.0f;
// A finger that moved less than this many pixels between press and lift clicked.
constexpr float kClickPixels = 12;
// How far outside the roll or strip a press still takes it, in world units.
constexpr float kGrabSlop = 0.3f;

// Tests in the sprite's own space, so the box turns with a rotated strip. A hidden or disabled
// sprite takes no press, which is why the roll stops counting once CreateTape hides it.
bool Near(const engine::SpriteRenderer& sprite, engine::Vec3 world) {
    if (!sprite.gameObject().activeInHierarchy() || !sprite.enabled()) return false;
    const engine::Vec3 local = sprite.transform().InverseTransformPoint(world);
    const engine::UiRect r = sprite.LocalBounds();
    return local.x >= r.x - kGrabSlop && local.x <= r.x + r.width + kGrabSlop &&
           local.y >= r.y - kGrabSlop && local.y <= r.y + r.height + kGrabSlop;
}

float Planar(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}
}  // namespace

void Tape::Awake() {
    originPos = transform().position();
    spr = gameObject().GetComponent<engine::SpriteRenderer>();
}

void Tape::OnEnable() {
    auto& fingers = engine::Engine::Current().input().fingers;
    fingerDown_ =
        fingers.onFingerDown.AddListener([this](const engine::Finger& f) { OnFingerDown(f); });
}

void Tape::OnDisable() {
    fingerDown_.Disconnect();
    // A disabled tape no longer reads the lift that would end the stroke, so the sound is ended
    // here.
    sound_.End();
}

void Tape::OnFingerDown(const engine::Finger& finger) {
    if (!finger.startedOverGui) return;
    TapeSession& shared = Session<TapeSession>();
    shared.touchUI = true;
    shared.blockStart = engine::Time::unscaledTime();
    engine::Log::Info("Touched Down");
}

bool Tape::InterfaceBlocked() {
    TapeSession& shared = Session<TapeSession>();
    if (!shared.touchUI) return false;
    const double now = engine::Time::unscaledTime();
    if (shared.blockStart < 0) shared.blockStart = now;  // raised by someone else: counts from now
    timeCheck = static_cast<float>(now - shared.blockStart);
    sound_.End();
    // The small term forgives rounding: with timePass at 0.3, an elapsed 0.2999995 already counts
    // as over.
    if (timeCheck + 1e-6 < timePass) return true;
    timeCheck = 0;
    // Lowers the flag and sets blockStart back to -1 for every tape at once. The tape that clears
    // it still reports blocked, so it takes input again from its next Update.
    shared = {};
    engine::Log::Info("Touched Release");
    return true;
}

void Tape::Update() {
    // Asked before the other checks, so that a locked or finished tape still helps run the shared
    // block out.
    const bool blocked = InterfaceBlocked();
    if (isDone || isLock || blocked) return;
    ReadPointer();
}

void Tape::ReadPointer() {
    const auto& raw = engine::Engine::Current().input().raw;
    // Touches where there are any (phones, touch screens), else the mouse.
    if (raw.touchCount() > 0) {
        // Only the first touch counts; further fingers neither stretch nor end the strip.
        const engine::Touch& touch = raw.touches().front();
        virtualKeyPosition = {touch.position.x, touch.position.y, 0};
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                Press();
                break;
            case engine::TouchPhase::Moved:
                UpdateTape();
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:  // the OS took the finger: a lift all the same
                Lift();
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
        return;
    }
    if (raw.isPhone()) return;
    using engine::MouseButton;
    // Also refreshed on the frame of the release, so Lift measures to the point where the button
    // came up.
    if (raw.GetMouseButton(MouseButton::Left) || raw.GetMouseButtonUp(MouseButton::Left))
        virtualKeyPosition = {raw.mousePosition().x, raw.mousePosition().y, 0};
    if (raw.GetMouseButtonDown(MouseButton::Left))
        Press();
    else if (raw.GetMouseButton(MouseButton::Left))
        UpdateTape();
    // Not part of the chain above: a button pressed and released within one frame must run Press
    // and then Lift.
    if (raw.GetMouseButtonUp(MouseButton::Left)) Lift();
}

bool Tape::Grabs(engine::Vec3 world) const {
    if (tapeRoll && Near(*tapeRoll, world)) return true;
    // A strip of zero length, as ResetForSpawn leaves it, offers nothing to grab; then only the
    // roll does.
    return spr && spr->size.x > 0 && Near(*spr, world);
}

void Tape::Press() {
    // Only the roll, or the strip being laid, takes a finger: a press elsewhere (on a
    // finished strip, on the page) changes nothing.
    if (!Grabs(PointerWorld())) return;
    // Has to be taken before CreateTape, which hides the roll, shows and moves the strip and sets
    // its length to zero.
    before_ = {transform().position(), transform().eulerAngles(), spr ? spr->size : engine::Vec2{},
               spr && spr->enabled(), tapeRoll && tapeRoll->gameObject().activeSelf()};
    pressedAt_ = {virtualKeyPosition.x, virtualKeyPosition.y};
    CreateTape();
    isDrawing = true;
}

void Tape::Lift() {
    if (!isDrawing) return;
    isDrawing = false;
    const engine::Vec2 at{virtualKeyPosition.x, virtualKeyPosition.y};
    // Compares only the two end points: from (100, 100) to (107, 109) is about 11.4 pixels, a
    // click, while (110, 110) is about 14.1, a stroke. A long drag that returns to its start
    // therefore counts as a click.
    if ((at - pressedAt_).Length() >= kClickPixels) return EndTape();
    // A click alone lays nothing: the roll or strip is as it was.
    sound_.End();
    transform().position(before_.position);
    transform().eulerAngles(before_.angles);
    if (spr) {
        spr->size = before_.size;
        spr->enabled(before_.stripShown);
    }
    if (tapeRoll) tapeRoll->gameObject().SetActive(before_.rollShown);
}

engine::Vec3 Tape::PointerWorld() const {
    const engine::Camera* camera = engine::Camera::main();
    // With no main camera the screen position itself serves as the world position.
    if (!camera) return {virtualKeyPosition.x, virtualKeyPosition.y, originPos.z};
    return camera->ScreenToWorldPoint({virtualKeyPosition.x, virtualKeyPosition.y, originPos.z});
}

void Tape::CreateTape() {
    if (tapeRoll) tapeRoll->gameObject().SetActive(false);
    if (spr) spr->enabled(true);
    startPosition = PointerWorld();
    if (const auto page = Page()) {
        // Shrinking the page by half the strip's width leaves room for both long edges, so a press
        // near the border starts the strip a little further in.
        const engine::UiRect room = PageArea::Inset(*page, HalfWidth());
        const engine::Vec2 by =
            PageArea::MoveInside(room, {startPosition.x, startPosition.y, 0, 0});
        startPosition = {startPosition.x + by.x, startPosition.y + by.y, startPosition.z};
    }
    transform().position(startPosition);
    // Only the length is cleared; HalfWidth still needs the width in size.y.
    if (spr) spr->size = {0, spr->size.y};
    sound_.Begin({0, 0, 0});
}

void Tape::UpdateTape() {
    if (!isDrawing) return;
    endPosition = PointerWorld();
    float length = Planar(startPosition, endPosition) * lengthRatio;
    // The strip's size is in its own units; the page may be drawn scaled.
    const float unit = std::abs(transform().lossyScale().x);
    if (const auto page = Page(); page && length > 0 && unit > 0) {
        // length is the distance times lengthRatio, so this factor leaves a unit vector: an offset
        // of (3, 4) has length 5 * 1.25 = 6.25, and 1.25 / 6.25 = 0.2 gives (0.6, 0.8).
        const engine::Vec2 direction =
            (endPosition.xy() - startPosition.xy()) * (lengthRatio / length);
        // Both long edges of the strip stop at the page's edge.
        const engine::Vec2 side = engine::Vec2{-direction.y, direction.x} * HalfWidth();
        const engine::Vec2 from = startPosition.xy();
        const float reach = std::min(PageArea::ReachInside(*page, from + side, direction),
                                     PageArea::ReachInside(*page, from - side, direction));
        // The reach is in world units and the length in strip units: a reach of 3 at scale 0.5
        // allows a length of 6.
        length = std::min(length, reach / unit);
    }
    if (spr) spr->size = {length, 1};
    const float angle =
        std::atan2(endPosition.y - startPosition.y, endPosition.x - startPosition.x) *
        engine::kRad2Deg;
    transform().eulerAngles({0, 0, angle});
    auto p = transform().position();
    transform().position({p.x, p.y, 0});
    // The sound follows the stretch: how fast the strip grows or shrinks.
    sound_.Follow({length, 0, 0}, engine::Time::deltaTime());
}

std::optional<engine::UiRect> Tape::Page() const {
    // Only the direct parent is looked at, so a strip nested deeper under the page is not held to
    // its edges.
    const engine::Transform* holder = transform().parent();
    const auto* page =
        holder ? holder->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!page) return std::nullopt;
    return PageArea::WorldBounds(*page);
}

float Tape::HalfWidth() const {
    return spr ? spr->size.y / 2 * std::abs(transform().lossyScale().y) : 0.f;
}

void Tape::EndTape() {
    sound_.End();
    SoundManager::StopBattle("Tape");
    // isDone stays false here, so the strip can be grabbed and laid anew until DoneTape.
    EventDispatcherExtension::PostEvent(*this, EventID::SelectMultipleItem);
}

void Tape::DoneTape() {
    isDone = true;
    isDrawing = false;
    sound_.End();
    SoundManager::StopBattle("Tape");
}

void Tape::NewOriginPos() {
    originPos = transform().position();
}

// Clears what DoneTape and an earlier stroke left behind; originPos is kept, so a new place needs
// NewOriginPos.
void Tape::ResetForSpawn() {
    isDone = false;
    isDrawing = false;
    isLock = false;
    timeCheck = 0;
    if (spr) spr->size = {0, spr->size.y};
    transform().eulerAngles({0, 0, 0});
}

float Tape::DisplayToolFall(bool skip) {
    if (tapeRoll) tapeRoll->gameObject().SetActive(true);
    if (spr) spr->enabled(false);
    // Holds Update off during the fall, as a press would move the strip against the tween. The
    // lock is released when the move completes.
    isLock = true;
    transform().position({originPos.x, originPos.y + moveDistance, 0});
    const float d = skip ? 0 : std::clamp(moveDistance / kFallSpeed, kMinFall, kMaxFall);
    engine::Ref<Tape> self(this);
    engine::Engine::Current()
        .tweens()
        .Move(transform(), originPos, d)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self] {
            if (Tape* t = self.Get()) t->isLock = false;
        });
    return d;
}

}  // namespace game
