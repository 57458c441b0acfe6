#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonTrack.h"

namespace engine {

// A skeleton on its object, drawn by one sprite renderer per slot on child objects (under
// "Slots"), in slot order, all in one sorting group at `sortingLayerName` and
// `sortingOrder`, so two skeletons never interleave their parts. Track 0 plays one animation at a
// time; LateUpdate poses the bones and moves the pictures. A file that does not load leaves the
// object as the prefab drew it (one error line); an unknown animation or skin is refused
// and logged by the caller.
// Prefab fields: skeletonData, initialSkinName, animationName, loop, timeScale,
// sortingLayerName, sortingOrder.
class SkeletonAnimation : public Component {
public:
    std::string skeletonData;  // asset path of the skeleton file
    std::string initialSkinName;
    std::string animationName;  // played from the start; empty: the setup pose
    bool loop = true;
    float timeScale = 1;  // the whole skeleton's speed, times the track's
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void Describe(Fields<SkeletonAnimation>& f) {
        f("skeletonData", &SkeletonAnimation::skeletonData)("initialSkinName",
                                                            &SkeletonAnimation::initialSkinName)(
            "animationName", &SkeletonAnimation::animationName)("loop", &SkeletonAnimation::loop)(
            "timeScale", &SkeletonAnimation::timeScale)("sortingLayerName",
                                                        &SkeletonAnimation::sortingLayerName)(
            "sortingOrder", &SkeletonAnimation::sortingOrder);
    }

    static constexpr const char* kSlotsName = "Slots";

    // None when the file did not load.
    Skeleton* skeleton() { return skeleton_.get(); }
    const SkeletonTrack& track() const { return track_; }
    SkeletonTrack& track() { return track_; }

    // Track 0 plays `name` from its start; false (nothing changes) when there is no such
    // animation.
    bool SetAnimation(std::string_view name, bool loop);
    bool SetSkin(std::string_view name);
    // The named animation's length in seconds; none when it is missing.
    std::optional<float> Duration(std::string_view name) const;
    // Draws the pose now (LateUpdate does this every frame).
    void Pose();
    // A new order for the whole skeleton.
    void SetSortingOrder(int order);
    const std::vector<Ref<SpriteRenderer>>& slotRenderers() const { return renderers_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void BuildSlots();

    std::unique_ptr<Skeleton> skeleton_;
    SkeletonTrack track_;
    Ref<SortingGroup> group_;
    std::vector<Ref<SpriteRenderer>> renderers_;
    std::vector<const SpriteAttachment*> shown_;  // what each renderer holds now
};

}  // namespace engine
