#pragma once
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationRef.h"

namespace game {

// Small shared checks and the skeletal animation requests of the steps.
class Util {
public:
    // True when the platform reports any network (mobile data or a local network).
    // Sends no request.
    static bool InternetConnection();

    // Plays `animName` on track 0 of `anim`, looping or not, at `timeScale`. A one-shot with
    // `isSkip` shows its last pose at once. A failure is logged and nothing changes.
    static void DisplaySkeletonAnim(const std::string& animName, engine::SkeletonAnimation* anim,
                                    bool isLoop, float timeScale, bool isSkip = false);
    // The same for an animation reference: one of another skeleton is played by its name,
    // without the skip.
    static void DisplaySkeletonAnim(const engine::SkeletonAnimationRef& animRef,
                                    engine::SkeletonAnimation* anim, bool isLoop, float timeScale,
                                    bool isSkip = false);
    // Seconds the named animation lasts; 0 (logged) when it is missing.
    static float GetSkeletonAnimDuration(const std::string& animName,
                                         const engine::SkeletonAnimation* anim);
};

}  // namespace game
