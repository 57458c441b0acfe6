#pragma once
#include <string>

#include "engine/data/Fields.h"

namespace engine {

// Names one animation of one skeleton file, as a step's field: "play the stamp's press".
// Prefab fields: skeletonData, animationName.
struct SkeletonAnimationRef {
    std::string skeletonData;
    std::string animationName;

    static void Describe(Fields<SkeletonAnimationRef>& f) {
        f("skeletonData", &SkeletonAnimationRef::skeletonData)(
            "animationName", &SkeletonAnimationRef::animationName);
    }
};

}  // namespace engine
