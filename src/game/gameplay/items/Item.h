#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/input/DragTranslate.h"
#include "engine/input/Finger.h"
#include "engine/input/PinchScale.h"
#include "engine/input/TwistRotate.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace game {

// Something a step puts onto the page: it keeps its rest position (origin), falls onto the
// page from above, and while unlocked lets the player move, pinch and twist it through the
// gesture components on its object. A seal item reports the stamp when the finger lifts.
class Item : public engine::Component {
public:
    // Seams for parts of the game not built here, one set for each session; each does
    // nothing until the game's set-up connects it.
    struct Hooks {
        engine::Signal<Item&> fallSound;      // at the start of a fall that is not skipped
        engine::Signal<Item&> idleAnimation;  // back at the origin: skeleton to "idle"
    };
    static Hooks& hooks();

    bool _isLock = false;
    bool autoBack = true;
    bool isSeal = false;
    engine::Ref<engine::SpriteRenderer> spr;
    int flyAwayType = 4;  // 1 up, 2 down, 3 left, 4 right
    bool canDrag = true;
    engine::Vec3 originPos;
    float moveDistance = 30;
    bool isUI = false;
    bool canPinchAndZoom = true;
    float minScale = 0;
    float maxScale = 0;
    engine::Ref<engine::TwistRotate> rotatePlugin;
    engine::Ref<engine::PinchScale> scalePlugin;
    engine::Ref<engine::DragTranslate> dragPlugin;
    bool setOrigin = false;
    // The page a placed item lies on: while a finger carries it, it stays within.
    engine::Ref<engine::SpriteRenderer> page;

    static void Describe(engine::Fields<Item>& f) {
        f("_isLock", &Item::_isLock)("autoBack", &Item::autoBack)("isSeal", &Item::isSeal)(
            "flyAwayType", &Item::flyAwayType)("canDrag", &Item::canDrag)(
            "moveDistance", &Item::moveDistance)("canPinchAndZoom", &Item::canPinchAndZoom)(
            "minScale", &Item::minScale)("maxScale", &Item::maxScale);
    }

    bool isLock() const { return _isLock; }
    // Stores the state and switches the gestures to match it.
    void isLock(bool locked);
    // As isLock, and the 2D collider follows too.
    void Lock(bool locked);
    void NewOriginPos();
    // Back to the origin over `time` seconds, or at once for 0.
    void BackToOriginPos(float time);
    // Drops the item from above onto its origin; gives the fall's length in seconds.
    virtual float DisplayToolFall(bool skip);
    // Moves the item away from its origin towards `flyAwayType`; gives the move's length.
    virtual float DisplayToolFlyAway(bool skip);
    // Adds `increment` to the scale, kept within [minScale, maxScale].
    void Zoom(float increment);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);
    // Whether `finger` went down on this item (and so carries it).
    bool Carries(const engine::Finger& finger) const;

    engine::Connection fingerDown_;
    engine::Connection fingerUp_;
};

}  // namespace game
