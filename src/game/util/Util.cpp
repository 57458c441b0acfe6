/*
 * Answers a network check and drives skeleton animations for callers that may pass a null skeleton
 * or an unknown name. Such failures are logged and end the request early, so callers need no check
 * of their own.
 */
#include "game/util/Util.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/IReachability.h"
#include "engine/services/Services.h"

namespace game {
namespace {
std::string FileOf(const engine::SkeletonAnimation& anim) {
    return anim.skeletonData.empty() ? std::string("(no file)") : anim.skeletonData;
}
}  // namespace

bool Util::InternetConnection() {
    return engine::Services::Reachability().Kind() != engine::NetworkKind::None;
}

void Util::DisplaySkeletonAnim(const std::string& animName, engine::SkeletonAnimation* anim,
                               bool isLoop, float timeScale, bool isSkip) {
    if (!anim) {
        engine::Log::Error("[Util] DisplaySkeletonAnim " + animName + ": no skeleton");
        return;
    }
    // The track is touched only after this succeeds, so a bad name leaves its time scale and time
    // alone.
    if (!anim->SetAnimation(animName, isLoop)) {
        engine::Log::Error("[Util] DisplaySkeletonAnim: " + FileOf(*anim) +
                           " has no animation named " + animName);
        return;
    }
    anim->track().timeScale = timeScale;
    // Moves a one-shot straight to its end time; for a looping animation the skip is ignored.
    if (!isLoop && isSkip) anim->track().trackTime = anim->track().AnimationEnd();
}

void Util::DisplaySkeletonAnim(const engine::SkeletonAnimationRef& animRef,
                               engine::SkeletonAnimation* anim, bool isLoop, float timeScale,
                               bool isSkip) {
    // The skip is kept only when the reference names the same skeleton data; a null `anim` counts
    // as different and is logged by the overload below.
    const bool sameSkeleton = anim && animRef.skeletonData == anim->skeletonData;
    DisplaySkeletonAnim(animRef.animationName, anim, isLoop, timeScale, sameSkeleton && isSkip);
}

float Util::GetSkeletonAnimDuration(const std::string& animName,
                                    const engine::SkeletonAnimation* anim) {
    // A null skeleton and a missing name both end up as an empty optional, so one branch handles
    // them.
    auto duration = anim ? anim->Duration(animName) : std::nullopt;
    if (!duration) {
        engine::Log::Error("[Util] GetSkeletonAnimDuration: " +
                           (anim ? FileOf(*anim) : std::string("no skeleton")) +
                           " has no animation named " + animName);
        return 0;
    }
    return std::max(*duration, 0.f);
}

}  // namespace game
