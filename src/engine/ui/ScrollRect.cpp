/*
 * Scrolls content by changing its anchoredPosition, from drags, wheel turns or its own motion.
 * Drag events place the content from the drag's starting point, while LateUpdate measures the
 * resulting speed; after release the same velocity drives the glide or the spring back. Edge
 * handling goes through OffsetAfter, which reports the correction a planned move would need, and
 * each movement type applies that correction differently. Bounds come from world matrices, so
 * ApplyAnchors has to follow a change of anchoredPosition before bounds are read again.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// How far a pull of `overshoot` past the edge shows: less and less the further it goes,
// never more than the view.
float Rubber(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 500, a pull of 100 shows as about 49.5, and an endless one approaches 500.
    float shown = (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize;
    return overshoot < 0 ? -shown : shown;
}

// A critically damped spring towards `target` (from Game Programming Gems 4).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when this step reached or crossed the target from the side it started on; it then stops
    // there instead of swinging past.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// Null when there is no viewport and this object has no RectTransform, so callers check it.
RectTransform* ScrollRect::ViewRect() const {
    if (viewport) return viewport.Get();
    return dynamic_cast<RectTransform*>(&transform());
}

// Callers must have checked content and the view. All four corners are transformed, since under
// rotation any of them can become an extreme.
UiRect ScrollRect::ContentInView() const {
    RectTransform* view = ViewRect();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    Affine2D toView = view->WorldMatrix().Inverse() * content->WorldMatrix();
    UiRect c = content->rect();
    for (Vec2 p : {c.min(), c.max(), Vec2{c.x, c.y + c.height}, Vec2{c.x + c.width, c.y}}) {
        Vec2 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float ScrollRect::NormalizedPosition(int axis) const {
    RectTransform* view = ViewRect();
    if (!content || !view) return 0;
    content->ApplyAnchors();
    UiRect c = ContentInView(), v = view->rect();
    float range = axis ? c.height - v.height : c.width - v.width;
    if (range <= 0) return 0;
    // A view 300 high over content 900 high has a range of 600; content starting 150 below the
    // view's bottom gives 0.25.
    return axis ? (v.y - c.y) / range : (v.x - c.x) / range;
}

void ScrollRect::SetNormalizedPosition(int axis, float n) {
    RectTransform* view = ViewRect();
    if (!content || !view) return;
    content->ApplyAnchors();
    UiRect c = ContentInView(), v = view->rect();
    float range = std::max(0.f, axis ? c.height - v.height : c.width - v.width);
    float lo = axis ? c.y : c.x;
    float want = (axis ? v.y : v.x) - Clamp01(n) * range;
    Vec2 pos = content->anchoredPosition;
    Axis(pos, axis) += want - lo;
    content->anchoredPosition = pos;
    content->ApplyAnchors();
    // Otherwise a glide already under way would carry the content off the position just set.
    velocity = {};
}

// Reads the content's current placement and changes nothing. For a view from 0 to 300 and content
// that would span 50 to 950, the result is -50. Axes that do not scroll report 0.
Vec2 ScrollRect::OffsetAfter(Vec2 delta) const {
    RectTransform* view = ViewRect();
    if (!content || !view || movementType == MovementType::Unrestricted) return {};
    UiRect v = view->rect();
    UiRect bounds = ContentInView();
    Vec2 lo = bounds.min(), hi = bounds.max();
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float vmin = axis ? v.y : v.x, vmax = vmin + (axis ? v.height : v.width);
        float cmin = Axis(lo, axis) + Axis(delta, axis), cmax = Axis(hi, axis) + Axis(delta, axis);
        // Content smaller than the view rests against the view's top or left.
        if (cmax - cmin < vmax - vmin) {
            // A vertical view from 0 to 300 with content from 100 to 200 treats the content as
            // -100 to 200, so the offset is 100 and its top lands on 300.
            if (axis == 0)
                cmax = cmin + (vmax - vmin);
            else
                cmin = cmax - (vmax - vmin);
        }
        if (cmin > vmin)
            Axis(offset, axis) = vmin - cmin;
        else if (cmax < vmax)
            Axis(offset, axis) = vmax - cmax;
    }
    return offset;
}

// Axes that do not scroll keep their present position here, so callers may compute both. Content
// must be set.
void ScrollRect::MoveContent(Vec2 anchored) {
    RectTransform* c = content.Get();
    if (!horizontal) anchored.x = c->anchoredPosition.x;
    if (!vertical) anchored.y = c->anchoredPosition.y;
    if (anchored == c->anchoredPosition) return;
    c->anchoredPosition = anchored;
    c->ApplyAnchors();
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* view = ViewRect();
    // From where the pointer went down, so the content keeps up with the finger exactly.
    if (!content || !view || !Canvas::ScreenToLocal(*view, e.pressPosition, pointerStart_)) return;
    contentStart_ = content->anchoredPosition;
    velocity = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* view = ViewRect();
    Vec2 local;
    if (!dragging_ || !content || !view || !Canvas::ScreenToLocal(*view, e.position, local)) return;
    // Measured from the start of the drag and not from the last event, so the resistance added
    // below never builds up from one event to the next.
    Vec2 target = contentStart_ + (local - pointerStart_);
    Vec2 offset = OffsetAfter(target - content->anchoredPosition);
    if (movementType == MovementType::Clamped) target += offset;
    if (movementType == MovementType::Elastic) {
        UiRect v = view->rect();
        // Past an edge the content follows the finger only part of the way.
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0)
                Axis(target, axis) +=
                    Axis(offset, axis) - Rubber(Axis(offset, axis), axis ? v.height : v.width);
    }
    MoveContent(target);
}

void ScrollRect::OnScroll(float delta) {
    if (!content || !ViewRect() || dragging_) return;
    content->ApplyAnchors();
    float step = delta * scrollSensitivity;
    Vec2 move = vertical ? Vec2{0, -step} : Vec2{step, 0};
    // The correction is added to the step itself, so a notch of 80 with only 30 left to scroll
    // moves 30.
    if (movementType != MovementType::Unrestricted) move += OffsetAfter(move);
    velocity = {};
    MoveContent(content->anchoredPosition + move);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Bounds are read from the content's placement: bring it up to date with its anchors
    // (the first frame runs before any canvas update).
    content->ApplyAnchors();
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 pos = content->anchoredPosition;
    if (!dragging_) {
        Vec2 offset = OffsetAfter({});
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float& p = Axis(pos, axis);
                // The spring takes over the glide's velocity, so content that runs past an edge
                // slows and returns without a jump in speed.
                p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
                if (std::abs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown independent of frame length:
                // at 0.135, half a second leaves about 0.37 of the speed. The cut below 1 ends a
                // decay that would otherwise trail on.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                Axis(pos, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked against the planned position before moving, so a clamped glide ends exactly
            // on the edge and loses its speed on that axis only.
            Vec2 back = OffsetAfter(pos - content->anchoredPosition);
            pos += back;
            if (back.x != 0) velocity.x = 0;
            if (back.y != 0) velocity.y = 0;
        }
        MoveContent(pos);
    } else if (inertia) {
        Vec2 now = (pos - previous_) / dt;
        // Blends towards the latest speed, about a sixth of the way at 60 frames per second, so
        // one uneven frame does not decide the glide after release. The cap stops long frames from
        // overshooting.
        velocity = velocity + (now - velocity) * std::min(1.f, dt * 10);
    }
    previous_ = content->anchoredPosition;
}

}  // namespace engine
