/*
 * Moves an item between its rest position and points away from it, and switches its gestures on
 * and off. Awake caches the sibling components and applies the stored lock, OnEnable and OnDisable
 * hold the finger listeners, and LateUpdate pulls a carried item back inside its page. The lock
 * gates the input side: gestures, finger handlers and the page clamp. Fall, fly-away and return
 * are all reckoned from originPos, so it has to be right before they run.
 */
#include "game/gameplay/items/Item.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/events/Session.h"
#include "game/gameplay/level/PageArea.h"

namespace game {
using engine::Vec3;

namespace {
constexpr float kBackDelay = 0.1f;
constexpr float kFallSpeed = 25;  // world units a second, before the clamp
constexpr float kMinFall = 0.5f;
constexpr float kMaxFall = 1.0f;
constexpr float kFlyAwaySpeed = 15;
constexpr float kFlyAwayDelay = 0.5f;
}  // namespace

Item::Hooks& Item::hooks() {
    return Session<Hooks>();
}

void Item::Awake() {
    // An origin already taken by NewOriginPos stands; without the flag Awake would overwrite it.
    if (!setOrigin) originPos = transform().position();
    spr.Reset(gameObject().GetComponent<engine::SpriteRenderer>());
    isUI = dynamic_cast<engine::RectTransform*>(&transform()) != nullptr;
    rotatePlugin.Reset(gameObject().GetComponent<engine::TwistRotate>());
    scalePlugin.Reset(gameObject().GetComponent<engine::PinchScale>());
    dragPlugin.Reset(gameObject().GetComponent<engine::DragTranslate>());
    // Has to come last: it reaches the gesture components through the three references filled just
    // above.
    isLock(_isLock);
}

void Item::OnEnable() {
    auto& fingers = engine::Engine::Current().input().fingers;
    fingerDown_ =
        fingers.onFingerDown.AddListener([this](const engine::Finger& f) { OnFingerDown(f); });
    fingerUp_ = fingers.onFingerUp.AddListener([this](const engine::Finger& f) { OnFingerUp(f); });
}

void Item::OnDisable() {
    fingerDown_.Disconnect();
    fingerUp_.Disconnect();
}

void Item::isLock(bool locked) {
    _isLock = locked;
    // Unlocking restores only what the item permits: with canPinchAndZoom false, dragging alone
    // comes back.
    if (auto* drag = dragPlugin.Get()) drag->enabled(!locked && canDrag);
    if (auto* rotate = rotatePlugin.Get()) rotate->enabled(!locked && canPinchAndZoom);
    if (auto* scale = scalePlugin.Get()) scale->enabled(!locked && canPinchAndZoom);
}

void Item::Lock(bool locked) {
    isLock(locked);
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>())
        collider->enabled(!locked);
}

void Item::NewOriginPos() {
    originPos = transform().position();
    setOrigin = true;
}

void Item::BackToOriginPos(float time) {
    if (time != 0)
        engine::Engine::Current().tweens().Move(transform(), originPos, time);
    else
        transform().position(originPos);
    hooks().idleAnimation.Invoke(*this);
}

float Item::DisplayToolFall(bool skip) {
    if (!skip) hooks().fallSound.Invoke(*this);
    // A UI item falls by half the viewport height, in whole units: 1081 gives 540. The result
    // replaces moveDistance, so a later fly-away travels that far too.
    if (isUI)
        moveDistance = static_cast<float>(
            static_cast<int>(engine::Engine::Current().input().raw.viewportSize().y) / 2);
    transform().position({originPos.x, originPos.y + moveDistance, 0});
    // The default distance of 30 gives 30 / 25 = 1.2, cut to 1 second; a distance of 10 gives 0.4,
    // raised to 0.5.
    float d = skip ? 0 : std::clamp(moveDistance / kFallSpeed, kMinFall, kMaxFall);
    engine::Ref<engine::GameObject> object(&gameObject());
    engine::Engine::Current()
        .tweens()
        .Move(transform(), originPos, d)
        .SetEase(engine::Ease::OutQuad)
        .OnStart([object] {
            if (object) object->SetActive(true);
        });
    return d;
}

float Item::DisplayToolFlyAway(bool skip) {
    Vec3 target{originPos.x, originPos.y, 0};
    switch (flyAwayType) {
        case 1:
            target.y += moveDistance;
            break;
        case 2:
            target.y -= moveDistance;
            break;
        case 3:
            target.x -= moveDistance;
            break;
        case 4:
            target.x += moveDistance;
            break;
        // An unlisted type leaves the target at the origin, so the item goes to its rest position.
        default:
            break;
    }
    // The result leaves out the start delay: a distance of 30 gives 30 / 15 = 2 seconds, while the
    // move ends 2.5 seconds after the call.
    float d = skip ? 0 : moveDistance / kFlyAwaySpeed;
    engine::Engine::Current()
        .tweens()
        .Move(transform(), target, d)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(kFlyAwayDelay);
    return d;
}

void Item::Zoom(float increment) {
    // The x scale stands for all three axes. With limits 0.5 and 2, a scale of 1.8 plus 0.4 stops
    // at 2.
    float current = transform().localScale().x;
    float v = current + increment;
    float target = v < minScale ? minScale : (v > maxScale ? maxScale : v);
    engine::Log::InfoF("origin: {}", current);
    engine::Log::InfoF("increase: {}", increment);
    engine::Log::InfoF("target: {}", target);
    transform().localScale({target, target, target});
}

void Item::LateUpdate() {
    if (!page || !spr || isLock() || !page->gameObject().activeInHierarchy()) return;
    bool carried = false;
    for (const engine::Finger& f : engine::Engine::Current().input().fingers.all())
        carried |= Carries(f);
    if (!carried) return;
    const engine::Vec2 by =
        PageArea::MoveInside(PageArea::WorldBounds(*page), PageArea::WorldBounds(*spr));
    if (by == engine::Vec2{}) return;
    const Vec3 p = transform().position();
    transform().position({p.x + by.x, p.y + by.y, p.z});
}

bool Item::Carries(const engine::Finger& finger) const {
    // The mouse's mirrored finger belongs wherever the mouse went down.
    const std::int64_t bound = finger.simulated ? engine::Finger::kMouseFinger : finger.index;
    // Walks up from the object that owns the press, so a finger that went down on a child of the
    // item carries the item as well.
    for (const engine::GameObject* g = engine::Engine::Current().input().pointers.Owner(bound); g;
         g = g->ParentObject())
        if (g == &gameObject()) return true;
    return false;
}

void Item::OnFingerDown(const engine::Finger& /*finger*/) {
    if (isLock()) return;
    EventDispatcherExtension::PostEvent(*this, EventID::PinchtoZoom, false);
}

void Item::OnFingerUp(const engine::Finger& finger) {
    if (isLock()) return;
    // A seal stamps where the finger that carried it lifts; a tap elsewhere stamps nothing.
    if (isSeal && !Carries(finger)) return;
    if (autoBack) {
        // The item may be gone when the delay ends, so the call keeps a Ref and checks it instead
        // of holding a bare this.
        engine::Ref<Item> self(this);
        engine::Engine::Current()
            .tweens()
            .DelayedCall(kBackDelay,
                         [self] {
                             if (Item* item = self.Get()) item->BackToOriginPos(0);
                         })
            .SetTarget(*this);
    }
    if (isSeal) {
        // Locked before the event goes out, so the lift of a second finger is turned away at the
        // top and one stamp is reported.
        isLock(true);
        EventDispatcherExtension::PostEvent(*this, EventID::SealStamp);
    }
    EventDispatcherExtension::PostEvent(*this, EventID::PinchtoZoom, false);
}

}  // namespace game
