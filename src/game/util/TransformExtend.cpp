/*
 * Starts tweens on scene objects through the current engine's tween manager, and edits single
 * components of their transforms. The tween recipes take a Ref, give an empty handle when its
 * object is missing, and otherwise return the first tween they start. A return leg is launched
 * from that tween's completion callback, so the caller gets no handle for it. The single-axis
 * setters read the whole vector, replace one component and write it back. The child helpers work
 * one level deep, except the layer change, which walks the whole subtree.
 */
#include "game/util/TransformExtend.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/util/ObjectPool.h"

namespace game {

using engine::Ease;
using engine::Ref;
using engine::Transform;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// `v` with one of its components (0 x, 1 y, 2 z) replaced.
Vec3 WithAxis(Vec3 v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    // `v` came in by value, so the caller has to write the result back for it to take effect.
    return v;
}

engine::TweenManager& Tweens() {
    return engine::Engine::Current().tweens();
}

// A missing object has no name left to read, so the name slot of the line stays empty.
void LogMissing(std::string_view operation) {
    engine::Log::ErrorF("[TransformExtend] {}: {} NULL", operation, "");
}

// Puts local y and the local z angle at 0; x, z and the other two angles keep their values.
void ResetLocal(Transform& t) {
    TransformExtend::SetLocalY(t, 0);
    TransformExtend::SetLocalRotation2D(t, 0);
}

}  // namespace

TweenHandle TransformExtend::DoScale(Ref<Transform> transform, float scaleFrom, float scaleTo,
                                     float timeAnimation, float delayTime, bool autoRevese) {
    Transform* t = transform.Get();
    if (!t) {
        LogMissing("DoScale");
        return {};
    }
    if (!autoRevese)
        return Tweens().Scale(*t, scaleTo, 0.35f * timeAnimation).SetEase(Ease::InCubic);
    Tweens().Kill(*t);
    // A `timeAnimation` of 2 gives 0.7 s towards `scaleTo` and 1.3 s back, with `delayTime` added
    // in front.
    return Tweens()
        .Scale(*t, scaleTo, 0.35f * timeAnimation)
        .SetEase(Ease::InCubic)
        .SetDelay(delayTime)
        .OnComplete([transform, scaleFrom, timeAnimation] {
            // The callback holds the Ref and looks the object up again, because it may be gone by
            // the time the first leg ends.
            if (Transform* back = transform.Get())
                Tweens().Scale(*back, scaleFrom, 0.65f * timeAnimation).SetEase(Ease::OutCubic);
        });
}

TweenHandle TransformExtend::DoMoveZ(Ref<Transform> transform, float from, float to,
                                     float timeAnimation, float delayTime, bool autoRevese,
                                     Action onDone) {
    Transform* t = transform.Get();
    if (!t) {
        LogMissing("DoMoveZ");
        return {};
    }
    // The kill has to come before the new tween is made, or it would stop that one too.
    Tweens().Kill(*t);
    if (!autoRevese)
        return Tweens()
            .LocalMoveZ(*t, to, timeAnimation)
            .SetEase(Ease::OutCubic)
            .SetDelay(delayTime)
            .OnComplete(std::move(onDone));
    // With a `timeAnimation` of 2 the way out takes 1.4 s and the way back 0.6 s. `onDone` is
    // moved into the callback and handed on to the return leg, so it runs after the object is back
    // at `from`.
    return Tweens()
        .LocalMoveZ(*t, to, 0.7f * timeAnimation)
        .SetEase(Ease::InCubic)
        .SetDelay(delayTime)
        .OnComplete([transform, from, timeAnimation, onDone = std::move(onDone)] {
            Transform* back = transform.Get();
            // If the object is gone here there is no return leg, and `onDone` is not called.
            if (!back) return;
            Tweens()
                .LocalMoveZ(*back, from, 0.3f * timeAnimation)
                .SetEase(Ease::OutCubic)
                .OnComplete(onDone);
        });
}

TweenHandle TransformExtend::DoRotateZ(Ref<Transform> transform, float to, float timeAnimation,
                                       float delayTime, Action onDone) {
    Transform* t = transform.Get();
    if (!t) {
        LogMissing("DoRotateZ");
        return {};
    }
    Tweens().Kill(*t);
    // The turn takes 0.7 of `timeAnimation`, so 2 gives 1.4 s, counted after `delayTime`.
    return Tweens()
        .Rotate(*t, Vec3{0, 0, to}, 0.7f * timeAnimation)
        .SetEase(Ease::InOutCubic)
        .SetDelay(delayTime)
        .OnComplete(std::move(onDone));
}

TweenHandle TransformExtend::DoShakeScreen(Ref<Transform> transform, float timeAnimation,
                                           float strength, float timeDelay, Action onDone) {
    Transform* t = transform.Get();
    if (!t) {
        LogMissing("DoShakeScreen");
        return {};
    }
    engine::ShakeSettings shake;
    // Zero strength on z keeps the shake in the x-y plane.
    shake.strength = {strength, strength, 0};
    shake.vibrato = 10;
    shake.randomness = 90;
    shake.snapping = false;
    shake.fadeOut = true;
    return Tweens()
        .ShakePosition(*t, timeAnimation, shake)
        .SetDelay(timeDelay)
        .OnComplete(std::move(onDone));
}

TweenHandle TransformExtend::DoRotate(Ref<Transform> transform, float timeAnimation, int loop,
                                      Action onAnimationDone, bool resetLocal) {
    Transform* t = transform.Get();
    if (!t) return {};
    // Running tweens are killed before the reset, so that none of them goes on to overwrite the
    // values it sets.
    Tweens().Kill(*t);
    if (resetLocal) ResetLocal(*t);
    // Each loop adds another -360 degrees to where the last ended, and linear easing keeps the
    // speed even across the joins.
    return Tweens()
        .LocalRotateBy(*t, Vec3{0, 0, -360}, timeAnimation)
        .SetEase(Ease::Linear)
        .SetLoops(loop, engine::LoopType::Incremental)
        .OnComplete(std::move(onAnimationDone));
}

TweenHandle TransformExtend::DoJump(Ref<Transform> transform, float timeAnimation, int loop,
                                    float detalY, Action onAnimationDone, bool resetLocal) {
    Transform* t = transform.Get();
    if (!t) return {};
    Tweens().Kill(*t);
    if (resetLocal) ResetLocal(*t);
    // Yoyo plays alternate in direction: a `loop` of 2 goes up and returns, while 1 ends at
    // `detalY`. `timeAnimation` is the length of one play, so 0.5 with 2 loops lasts 1 s.
    return Tweens()
        .LocalMoveY(*t, detalY, timeAnimation)
        .SetLoops(loop, engine::LoopType::Yoyo)
        .OnComplete(std::move(onAnimationDone));
}

// Lists direct children only, in index order; the list does not follow later changes to the
// hierarchy.
std::vector<Ref<Transform>> TransformExtend::GetChilds(const Transform& t) {
    std::vector<Ref<Transform>> out;
    out.reserve(static_cast<std::size_t>(t.childCount()));
    for (int i = 0; i < t.childCount(); ++i) out.emplace_back(t.GetChild(i));
    return out;
}

Transform& TransformExtend::ClearChild(Transform& t) {
    for (int i = t.childCount() - 1; i >= 0; --i) {
        // A recycled child leaves `t`; one handed back to a pool below `t` stays, so
        // walk by index from the end rather than until empty.
        if (i < t.childCount()) ObjectPool::Recycle(&t.GetChild(i).gameObject());
    }
    return t;
}

void TransformExtend::SetPosition(Transform& t, float x, float y, float z) {
    t.position({x, y, z});
}

// World position: y and z are read and written back as they were.
void TransformExtend::SetX(Transform& t, float x) {
    t.position(WithAxis(t.position(), 0, x));
}
void TransformExtend::SetY(Transform& t, float y) {
    t.position(WithAxis(t.position(), 1, y));
}
void TransformExtend::SetZ(Transform& t, float z) {
    t.position(WithAxis(t.position(), 2, z));
}

void TransformExtend::SetLocalPosition(Transform& t, float x, float y, float z) {
    t.localPosition({x, y, z});
}

void TransformExtend::SetLocalX(Transform& t, float x) {
    t.localPosition(WithAxis(t.localPosition(), 0, x));
}
void TransformExtend::SetLocalY(Transform& t, float y) {
    t.localPosition(WithAxis(t.localPosition(), 1, y));
}
void TransformExtend::SetLocalZ(Transform& t, float z) {
    t.localPosition(WithAxis(t.localPosition(), 2, z));
}

// Reads the current local position on each call, so repeated calls add up.
void TransformExtend::AddLocalX(Transform& t, float dx) {
    t.localPosition(t.localPosition() + Vec3{dx, 0, 0});
}
void TransformExtend::AddLocalY(Transform& t, float dy) {
    t.localPosition(t.localPosition() + Vec3{0, dy, 0});
}
void TransformExtend::AddLocalZ(Transform& t, float dz) {
    t.localPosition(t.localPosition() + Vec3{0, 0, dz});
}

void TransformExtend::SetScale(Transform& t, float scale) {
    t.localScale({scale, scale, scale});
}
void TransformExtend::SetScale(Transform& t, float x, float y, float z) {
    t.localScale({x, y, z});
}

void TransformExtend::SetScaleX(Transform& t, float x) {
    t.localScale(WithAxis(t.localScale(), 0, x));
}
void TransformExtend::SetScaleY(Transform& t, float y) {
    t.localScale(WithAxis(t.localScale(), 1, y));
}
void TransformExtend::SetScaleZ(Transform& t, float z) {
    t.localScale(WithAxis(t.localScale(), 2, z));
}

Vec3 TransformExtend::GetLocalRotation(const Transform& t) {
    Vec3 e = t.localEulerAngles();
    // Brings z into a signed range: 270 becomes -90, while 180 stays 180. x and y are returned as
    // read.
    if (e.z > 180.f) e.z -= 360.f;
    return e;
}

// Works on world angles, keeping x and y; SetLocalRotation2D does the same relative to the parent.
void TransformExtend::SetRotation2D(Transform& t, float z) {
    Vec3 e = t.eulerAngles();
    t.eulerAngles({e.x, e.y, z});
}

void TransformExtend::SetLocalRotation2D(Transform& t, float z) {
    Vec3 e = t.localEulerAngles();
    t.localEulerAngles({e.x, e.y, z});
}

void TransformExtend::SetLayer(Transform& trans, int layer) {
    trans.gameObject().layer(layer);
    // Recurses depth first, so each object gets the layer before its children do.
    for (int i = 0; i < trans.childCount(); ++i) SetLayer(trans.GetChild(i), layer);
}

}  // namespace game
