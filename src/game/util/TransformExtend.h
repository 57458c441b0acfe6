#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Short tween recipes for scene objects and single-axis reads and writes of their
// position, rotation and scale. "Stop" below means killing the object's running tweens
// without completing them. Each recipe gives the handle of the tween it starts first
// (an empty handle when it starts nothing).
class TransformExtend {
public:
    using Action = std::function<void()>;

    // The "pop": scale to `scaleTo` (InCubic, 0.35 of the time); with `autoRevese` it stops
    // the object's tweens, waits `delayTime`, and then scales back to `scaleFrom`
    // (OutCubic, 0.65 of the time).
    static engine::TweenHandle DoScale(engine::Ref<engine::Transform> transform, float scaleFrom,
                                       float scaleTo, float timeAnimation, float delayTime,
                                       bool autoRevese);
    static engine::TweenHandle DoMoveZ(engine::Ref<engine::Transform> transform, float from,
                                       float to, float timeAnimation, float delayTime,
                                       bool autoRevese, Action onDone = {});
    static engine::TweenHandle DoRotateZ(engine::Ref<engine::Transform> transform, float to,
                                         float timeAnimation, float delayTime, Action onDone = {});
    static engine::TweenHandle DoShakeScreen(engine::Ref<engine::Transform> transform,
                                             float timeAnimation, float strength, float timeDelay,
                                             Action onDone = {});
    // Full turns backwards about z, `loop` of them, each continuing from the last.
    static engine::TweenHandle DoRotate(engine::Ref<engine::Transform> transform,
                                        float timeAnimation, int loop, Action onAnimationDone = {},
                                        bool resetLocal = false);
    // Up to local y `detalY` and back, `loop` plays in all.
    static engine::TweenHandle DoJump(engine::Ref<engine::Transform> transform, float timeAnimation,
                                      int loop, float detalY, Action onAnimationDone = {},
                                      bool resetLocal = false);

    static std::vector<engine::Ref<engine::Transform>> GetChilds(const engine::Transform& t);
    // Hand every child back to the object pool, last child first; give `t`.
    static engine::Transform& ClearChild(engine::Transform& t);
    static engine::Transform& RecycleChild(engine::Transform& t) { return ClearChild(t); }

    static float GetPosX(const engine::Transform& t) { return t.position().x; }
    static float GetPosY(const engine::Transform& t) { return t.position().y; }
    static float GetPosZ(const engine::Transform& t) { return t.position().z; }
    static float GetLocalPosX(const engine::Transform& t) { return t.localPosition().x; }
    static float GetLocalPosY(const engine::Transform& t) { return t.localPosition().y; }
    static float GetLocalPosZ(const engine::Transform& t) { return t.localPosition().z; }

    static void SetPosition(engine::Transform& t, engine::Vec3 pos) { t.position(pos); }
    static void SetPosition(engine::Transform& t, float x, float y, float z);
    static void SetX(engine::Transform& t, float x);
    static void SetY(engine::Transform& t, float y);
    static void SetZ(engine::Transform& t, float z);

    static void SetLocalPosition(engine::Transform& t, engine::Vec3 pos) { t.localPosition(pos); }
    static void SetLocalPosition(engine::Transform& t, float x, float y, float z);
    static void SetLocalX(engine::Transform& t, float x);
    static void SetLocalY(engine::Transform& t, float y);
    static void SetLocalZ(engine::Transform& t, float z);
    static void AddLocalX(engine::Transform& t, float dx);
    static void AddLocalY(engine::Transform& t, float dy);
    static void AddLocalZ(engine::Transform& t, float dz);

    static float GetScaleX(const engine::Transform& t) { return t.localScale().x; }
    static float GetScaleY(const engine::Transform& t) { return t.localScale().y; }
    static float GetScaleZ(const engine::Transform& t) { return t.localScale().z; }
    static void SetScale(engine::Transform& t, engine::Vec3 scale) { t.localScale(scale); }
    static void SetScale(engine::Transform& t, float scale);
    static void SetScale(engine::Transform& t, float x, float y, float z);
    static void SetScaleX(engine::Transform& t, float x);
    static void SetScaleY(engine::Transform& t, float y);
    static void SetScaleZ(engine::Transform& t, float z);

    // World angles in degrees.
    static engine::Vec3 GetRotation(const engine::Transform& t) { return t.eulerAngles(); }
    // Local angles; z above 180° reads as the angle minus 360°.
    static engine::Vec3 GetLocalRotation(const engine::Transform& t);
    static float GetRotation2D(const engine::Transform& t) { return t.eulerAngles().z; }
    static float GetLocalRotation2D(const engine::Transform& t) { return t.localEulerAngles().z; }
    static void SetRotation(engine::Transform& t, engine::Vec3 angles) { t.eulerAngles(angles); }
    static void SetLocalRotation(engine::Transform& t, engine::Vec3 angles) {
        t.localEulerAngles(angles);
    }
    static void SetRotation2D(engine::Transform& t, float z);
    static void SetLocalRotation2D(engine::Transform& t, float z);

    // The drawing layer of the object and of everything below it.
    static void SetLayer(engine::Transform& trans, int layer);
};

}  // namespace game
