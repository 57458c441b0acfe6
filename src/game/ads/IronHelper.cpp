/*
 * Gives each interstitial or rewarded request the answer Fail. Both entry points ignore the
 * placement and item names and share one wait, whose final callback knows no other answer.
 */
#include "game/ads/IronHelper.h"

namespace game {

void IronHelper::Init(bool) {
    TAG = "[IRON] ";
}

void IronHelper::ShowAfterWait(AdCallback onSuccess, float waitAvaibale, bool rewarded) {
    IronHelper* self = instance();
    if (!self) {
        engine::Log::ErrorF("{}instance NULL", TAG);
        if (onSuccess) onSuccess(AdEvent::Fail);
        return;
    }
    // The ready flags are read when the wait calls the test, not when it starts. `rewarded` only
    // picks which flag that is.
    self->StartCoroutine(self->WaitReady(
        waitAvaibale, [rewarded] { return rewarded ? RewardIsReady : InterIsReady; },
        [onSuccess = std::move(onSuccess)] {
            if (!instance()) engine::Log::ErrorF("{}instance NULL", TAG);
            if (onSuccess) onSuccess(AdEvent::Fail);
        }));
}

void IronHelper::ShowInterstitial(AdCallback onSuccess, const std::string&, const std::string&,
                                  float waitAvaibale) {
    ShowAfterWait(std::move(onSuccess), waitAvaibale, false);
}

void IronHelper::ShowRewarded(AdCallback onSuccess, const std::string&, const std::string&,
                              float waitAvaibale) {
    ShowAfterWait(std::move(onSuccess), waitAvaibale, true);
}

}  // namespace game
