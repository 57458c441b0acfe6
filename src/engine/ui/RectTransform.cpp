/*
 * Converts between anchors, offsets and the local position of an interface rectangle. Sizes are
 * computed on demand by walking up the parents, while the local position changes only when
 * ApplyAnchors writes it. That method also remembers what it wrote, so a later move of the plain
 * position can be folded back into anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

bool RectTransform::Load(const Json& j, LoadContext& ctx) {
    if (!FieldsOf<RectTransform>().LoadObject(j, *this, ctx, {"offsetMin", "offsetMax"}))
        return false;
    const std::string base = ctx.field;
    // Each offset setter works from the current pivot, sizeDelta and anchoredPosition, so those
    // must be loaded first. On failure ctx.field keeps naming the offending key; it is restored
    // only on success.
    for (const char* key : {"offsetMin", "offsetMax"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        ctx.field = base + "." + key;
        Vec2 v;
        if (!FieldCodec<Vec2>::Load(*it, v, ctx)) return false;
        std::string_view(key) == "offsetMin" ? offsetMin(v) : offsetMax(v);
    }
    ctx.field = base;
    return true;
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    return Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
}

UiRect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return {};
}

UiRect RectTransform::rect() const {
    Vec2 size = SizeIn(ParentRect().size());
    Vec2 min = -Mul(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

// Moves the lower-left corner and leaves the upper-right one still. Raising the offset by 10 with
// pivot 0.5 takes 10 off sizeDelta and adds 5 to anchoredPosition, so offsetMax stays unchanged.
void RectTransform::offsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Mul(d, Vec2{1, 1} - pivot);
}

void RectTransform::offsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Mul(d, pivot);
}

// With anchors 0 to 1 across a parent 400 wide, a size of 300 stores sizeDelta -100.
void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize = ParentRect().size();
    sizeDelta = size - Mul(parentSize, anchorMax - anchorMin);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    UiRect r = rect();
    Affine2D m = WorldMatrix();
    float z = position().z;
    auto at = [&](float x, float y) {
        Vec2 p = m.Apply({x, y});
        return Vec3{p.x, p.y, z};
    };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
            at(r.x + r.width, r.y)};
}

void RectTransform::ApplyAnchors(const UiRect& parentRect) {
    Vec3 local = localPosition();
    Vec2 parentSize = parentRect.size();
    Vec2 lo = parentRect.min() + Mul(parentSize, anchorMin);
    Vec2 hi = parentRect.min() + Mul(parentSize, anchorMax);
    Vec2 refPoint = lo + Mul(hi - lo, pivot);
    if (everSynced_) {
        // Someone moved the plain position since the last update: keep that move.
        if (local != synced_) anchoredPosition += (local - synced_).xy();
    } else if (anchoredPosition == Vec2{} && !dynamic_cast<RectTransform*>(parent())) {
        // A root (a world canvas) placed by its plain position keeps it.
        anchoredPosition = local.xy() - refPoint;
    }
    Vec2 p = refPoint + anchoredPosition;
    // Stored exactly as written below, so that the next call sees a difference only if something
    // else moved the object.
    synced_ = {p.x, p.y, local.z};
    everSynced_ = true;
    localPosition(synced_);
}

}  // namespace engine
