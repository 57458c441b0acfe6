#pragma once
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// What track 0 plays: the animation, whether it loops, its own speed and how far it is.
struct SkeletonTrack {
    const SkeletonAnimationData* animation = nullptr;
    bool loop = false;
    float timeScale = 1;
    float trackTime = 0;  // seconds since it was set, at its own speed

    // Where the animation ends: its duration (0 with none).
    float AnimationEnd() const { return animation ? animation->duration : 0; }
    // A track that does not loop is complete once its time reached the end.
    bool IsComplete() const { return !loop && trackTime >= AnimationEnd(); }
};

}  // namespace engine
