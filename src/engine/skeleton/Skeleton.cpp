/*
 * Poses a skeleton in two stages. Apply and SetToSetupPose write local bone placements and slot
 * states; UpdateWorld then turns the locals into placements relative to the skeleton's object.
 * World placements stay as they were until UpdateWorld runs, so call it after posing. Attachment
 * looks up a slot's current picture by name in the skins.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The key pair around `time` and the eased share between them.
template <class V>
std::pair<const SkeletonKey<V>*, std::pair<const SkeletonKey<V>*, float>> Around(
    const std::vector<SkeletonKey<V>>& keys, float time) {
    // Finds the first key strictly later than `time`, so a key exactly at `time` already counts as
    // reached. Keys must be sorted by time and not empty. Outside their range the nearest end key
    // is held with share 0.
    auto next = std::ranges::upper_bound(keys, time, {}, &SkeletonKey<V>::time);
    if (next == keys.begin()) return {&keys.front(), {&keys.front(), 0.f}};
    auto prev = std::prev(next);
    if (next == keys.end()) return {&*prev, {&*prev, 0.f}};
    const float span = next->time - prev->time;
    // With keys at 0 and 2 seconds, time 0.5 gives 0.25, which the earlier key's curve then eases.
    const float t = span > 0 ? (time - prev->time) / span : 1.f;
    return {&*prev, {&*next, prev->curve.Apply(t)}};
}

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

// Scales first, then turns, then moves. A turn of 90 degrees with scaleX 2 takes the point (1, 0)
// to about (0, 2) before the offset.
SkeletonAffine SkeletonAffine::Of(const SkeletonLocal& l) {
    const float r = l.rotation * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * l.scaleX, -sn * l.scaleY, sn * l.scaleX, cs * l.scaleY, l.x, l.y};
}

// The right-hand placement acts first, so parent * child carries a child's placement into the
// parent's space.
SkeletonAffine SkeletonAffine::operator*(const SkeletonAffine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

SkeletonLocal SkeletonAffine::Decompose() const {
    // scaleX comes out as a length and is never negative, so a mirrored placement shows in the
    // sign of scaleY: scaleX -1 with scaleY 1 returns as a turn of 180 degrees with scaleY -1.
    const float sx = std::sqrt(a * a + c * c);
    const float det = a * d - b * c;
    return {tx, ty, std::atan2(c, a) * kRad2Deg, sx, sx > 0 ? det / sx : 0};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    defaultSkin_ = data_->FindSkin("default");
    skin_ = defaultSkin_;
    SetToSetupPose();
    UpdateWorld();
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkeletonSkin* skin = data_->FindSkin(name);
    if (!skin) return false;
    skin_ = skin;
    return true;
}

void Skeleton::SetToSetupPose() {
    locals_.resize(data_->bones.size());
    for (std::size_t i = 0; i < locals_.size(); ++i) locals_[i] = data_->bones[i].setup;
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i] = {data_->slots[i].attachment, data_->slots[i].color};
}

// Writes only the bone properties and slots the animation has keys for; the rest keep their last
// pose. Call SetToSetupPose first when leftovers from another animation must not show.
void Skeleton::Apply(const SkeletonAnimationData& animation, float time, bool loop) {
    // With a duration of 2, time 5 wraps to 1 and time 2 to 0; without looping, time 5 stays at
    // the end, 2.
    if (loop && animation.duration > 0)
        time = std::fmod(time, animation.duration);
    else
        time = std::min(time, animation.duration);
    for (const auto& t : animation.bones) {
        if (t.keys.empty()) continue;
        auto [from, to] = Around(t.keys, time);
        const Vec2 v = Lerp(Vec3{from->value.x, from->value.y, 0},
                            Vec3{to.first->value.x, to.first->value.y, 0}, to.second)
                           .xy();
        // Keys are relative to the setup pose: turns and offsets add to it, scales multiply it.
        // Starting from setup instead of the current pose keeps repeated calls from piling up.
        const SkeletonLocal& setup = data_->bones[t.bone].setup;
        SkeletonLocal& pose = locals_[t.bone];
        switch (t.property) {
            case BoneTimeline::Property::Rotate:
                pose.rotation = setup.rotation + v.x;
                break;
            case BoneTimeline::Property::Translate:
                pose.x = setup.x + v.x;
                pose.y = setup.y + v.y;
                break;
            case BoneTimeline::Property::Scale:
                pose.scaleX = setup.scaleX * v.x;
                pose.scaleY = setup.scaleY * v.y;
                break;
        }
    }
    for (const auto& t : animation.slots) {
        // Pictures switch at their key without blending, and before the first key the slot keeps
        // what it had. Colours blend, replace the setup colour, and use the first key's value even
        // before its time.
        if (!t.attachments.empty() && time >= t.attachments.front().time)
            slots_[t.slot].attachment = Around(t.attachments, time).first->value;
        if (!t.colors.empty()) {
            auto [from, to] = Around(t.colors, time);
            slots_[t.slot].color = Mix(from->value, to.first->value, to.second);
        }
    }
}

void Skeleton::UpdateWorld() {
    world_.resize(locals_.size());
    for (std::size_t i = 0; i < locals_.size(); ++i) {
        const int parent = data_->bones[i].parent;
        const SkeletonAffine local = SkeletonAffine::Of(locals_[i]);
        // Reads the parent's result from this same pass, so the data must list each parent before
        // its children.
        world_[i] = parent < 0 ? local : world_[parent] * local;
    }
}

const SpriteAttachment* Skeleton::Attachment(int slot) const {
    const std::string& name = slots_[slot].attachment;
    // An empty name means the slot shows nothing, so the default skin is not consulted.
    if (name.empty()) return nullptr;
    if (skin_)
        if (auto* a = skin_->Find(slot, name)) return a;
    return defaultSkin_ ? defaultSkin_->Find(slot, name) : nullptr;
}

}  // namespace engine
