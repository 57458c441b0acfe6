#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A 2D affine placement: x' = a x + b y + tx, y' = c x + d y + ty.
struct SkeletonAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static SkeletonAffine Of(const SkeletonLocal& l);
    SkeletonAffine operator*(const SkeletonAffine& o) const;
    // Back to offset, turn and scale (a shear is dropped).
    SkeletonLocal Decompose() const;
};

// One posable copy of a skeleton: bone placements, and what each slot shows in which
// colour. Animations are applied over the setup pose.
class Skeleton {
public:
    struct SlotState {
        std::string attachment;
        Color color;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& shared() const { return data_; }
    const std::vector<SkeletonLocal>& locals() const { return locals_; }
    const std::vector<SkeletonAffine>& world() const { return world_; }
    const std::vector<SlotState>& slots() const { return slots_; }
    const SkeletonSkin* skin() const { return skin_; }

    // False (and nothing changes) for a name the skeleton lacks.
    bool SetSkin(std::string_view name);
    void SetToSetupPose();
    // Poses the animation at `time` seconds (wrapped round its length when looping).
    void Apply(const SkeletonAnimationData& animation, float time, bool loop);
    // Bone placements relative to the skeleton's object, parents first.
    void UpdateWorld();
    // The picture a slot shows now, from the skin or else the default skin.
    const SpriteAttachment* Attachment(int slot) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkeletonSkin* skin_ = nullptr;
    const SkeletonSkin* defaultSkin_ = nullptr;
    std::vector<SkeletonLocal> locals_;
    std::vector<SkeletonAffine> world_;
    std::vector<SlotState> slots_;
};

}  // namespace engine
