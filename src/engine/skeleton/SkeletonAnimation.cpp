/*
 * Plays one skeleton animation on a game object and draws it through a sprite renderer per slot.
 * Awake loads the shared data, builds the renderers and shows the first pose. After that Update
 * only moves the track's clock, and LateUpdate turns the time reached into bone and sprite
 * placement. The data's slots, renderers_ and shown_ share one index, which BuildSlots sets up and
 * Pose relies on.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

void SkeletonAnimation::Awake() {
    if (skeletonData.empty()) return;
    auto data = LoadSkeleton(skeletonData);
    if (!data) return;
    // Made before the skin and animation are set, since both setters return false without a
    // skeleton. When loading fails it stays null, and Pose and the setters then do nothing.
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    if (!initialSkinName.empty() && !SetSkin(initialSkinName))
        Log::WarningF("[Skeleton] {}: no skin named {}", skeletonData, initialSkinName);
    BuildSlots();
    if (!animationName.empty() && !SetAnimation(animationName, loop))
        Log::WarningF("[Skeleton] {}: no animation named {}", skeletonData, animationName);
    Pose();
}

void SkeletonAnimation::BuildSlots() {
    // A copy of a live skeleton brings its slot objects along: those are reused by name.
    Transform* holder = transform().Find(kSlotsName);
    if (!holder) {
        auto& g = GameObject::Create(kSlotsName);
        g.transform().SetParent(&transform(), false);
        holder = &g.transform();
    }
    auto* group = gameObject().GetComponent<SortingGroup>();
    if (!group) group = &gameObject().AddComponent<SortingGroup>();
    group->sortingLayerName = sortingLayerName;
    group->sortingOrder = sortingOrder;
    group_ = group;
    const auto& slots = skeleton_->data().slots;
    renderers_.clear();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Transform* t = holder->Find(slots[i].name);
        if (!t) {
            auto& g = GameObject::Create(slots[i].name);
            g.transform().SetParent(holder, false);
            t = &g.transform();
        }
        auto* r = t->gameObject().GetComponent<SpriteRenderer>();
        if (!r) r = &t->gameObject().AddComponent<SpriteRenderer>();
        r->sortingLayerName = sortingLayerName;
        // The slot's index is its order within the group, so slot 3 draws over slot 2. The group's
        // own order places the skeleton as a whole.
        r->sortingOrder = static_cast<int>(i);
        renderers_.emplace_back(r);
    }
    // Null entries make Pose write the sprite the first time a slot shows one, even on a reused
    // renderer.
    shown_.assign(slots.size(), nullptr);
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool looping) {
    if (!skeleton_) return false;
    const auto* a = skeleton_->data().FindAnimation(name);
    if (!a) return false;
    // Time restarts at 0 even when the same animation is already playing, while the track's own
    // speed carries over. The animation pointer refers into the data behind skeleton_.
    track_ = {a, looping, track_.timeScale, 0};
    return true;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    return skeleton_ && skeleton_->SetSkin(name);
}

std::optional<float> SkeletonAnimation::Duration(std::string_view name) const {
    if (!skeleton_) return std::nullopt;
    const auto* a = skeleton_->data().FindAnimation(name);
    if (!a) return std::nullopt;
    return a->duration;
}

void SkeletonAnimation::SetSortingOrder(int order) {
    sortingOrder = order;
    if (auto* group = group_.Get()) group->sortingOrder = order;
}

void SkeletonAnimation::Update() {
    // Both speeds multiply: a 0.02 s frame at 2 and 0.5 adds 0.02. The time is not wrapped at the
    // duration here; Apply gets the loop flag instead.
    if (track_.animation) track_.trackTime += Time::deltaTime() * timeScale * track_.timeScale;
}

void SkeletonAnimation::LateUpdate() {
    Pose();
}

void SkeletonAnimation::Pose() {
    if (!skeleton_) return;
    // Starting from the setup pose keeps values of an earlier frame or animation from lingering
    // where the current one has no keys.
    skeleton_->SetToSetupPose();
    if (track_.animation) skeleton_->Apply(*track_.animation, track_.trackTime, track_.loop);
    skeleton_->UpdateWorld();
    const auto& slots = skeleton_->data().slots;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        SpriteRenderer* r = renderers_[i].Get();
        // The slot's object may have been destroyed since BuildSlots; the other slots still draw.
        if (!r) continue;
        const SpriteAttachment* a = skeleton_->Attachment(static_cast<int>(i));
        if (r->enabled() != (a != nullptr)) r->enabled(a != nullptr);
        if (!a) continue;
        // Comparing addresses is enough because attachments live in data that does not change. A
        // hidden slot keeps its entry, so showing the same picture again copies no sprite.
        if (shown_[i] != a) {
            r->sprite = a->sprite;
            shown_[i] = a;
        }
        r->color = skeleton_->slots()[i].color;
        const auto place =
            (skeleton_->world()[slots[i].bone] * SkeletonAffine::Of(a->local)).Decompose();
        Transform& t = r->transform();
        t.localPosition({place.x, place.y, 0});
        t.localEulerAngles({0, 0, place.rotation});
        t.localScale({place.scaleX, place.scaleY, 1});
    }
}

}  // namespace engine
