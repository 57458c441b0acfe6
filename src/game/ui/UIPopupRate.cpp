/*
 * Turns the first star tap into a filled row, a stored "rate" flag and, half a second later, a
 * closed popup. Show resets the tap guard and the stars; closing without a rating stores the same
 * flag through Hide.
 */
#include "game/ui/UIPopupRate.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "game/ads/AdsManager.h"
#include "game/engagement/InAppReviewClient.h"
#include "game/util/TimerManager.h"

namespace game {

void UIPopupRate::Describe(engine::Fields<UIPopupRate>& f) {
    f("stars", &UIPopupRate::stars)("starButtons", &UIPopupRate::starButtons)(
        "btnClose", &UIPopupRate::btnClose)("spr", &UIPopupRate::spr)(
        "inAppReviewClient", &UIPopupRate::inAppReviewClient);
}

void UIPopupRate::Start() {
    engine::Ref<UIPopupRate> self(this);
    for (std::size_t i = 0; i < starButtons.size(); ++i)
        if (auto* b = starButtons[i].Get())
            b->onClick.AddListener(*this, [self, star = static_cast<int>(i) + 1] {
                if (self) self->Rate(star);
            });
    if (btnClose)
        btnClose->onClick.AddListener(*this, [self] {
            if (self) self->Hide();
        });
}

void UIPopupRate::Show(std::function<void()> onDone) {
    rated_ = false;
    Fill(0);
    UICore::Show(std::move(onDone));
}

void UIPopupRate::Fill(int star) {
    // Both sprites are needed; with fewer, the images stay as they are.
    if (spr.size() < 2) return;
    // For a rating of 3, indices 0 to 2 get the full sprite and the rest the empty one.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (auto* image = stars[i].Get()) image->sprite = spr[static_cast<int>(i) < star ? 1 : 0];
}

void UIPopupRate::SaveActivityTime(bool isFinish) {
    if (!isFinish) return;
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt("rate", 1);
    prefs.Save();
}

void UIPopupRate::Rate(int star) {
    // Ignores further taps during the half-second delay, which would otherwise schedule a second
    // close.
    if (rated_) return;
    rated_ = true;
    Fill(star);
    // Stored before the delay, so the rating is kept even if the popup is gone when the timer
    // fires.
    SaveActivityTime(true);
    engine::Ref<UIPopupRate> self(this);
    TimerManager::DelayCall(0.5f, [self, star] {
        if (!self) return;
        if (star == 5) {
            AdsManager::isShowCheckAOA(true);
            if (self->inAppReviewClient) self->inAppReviewClient->StartRequestReview();
        }
        // Calls the base version because the override would store the flag again.
        self->UICore::Hide();
        AdsManager::HideMREC();
    });
}

void UIPopupRate::Hide() {
    UICore::Hide();
    SaveActivityTime(true);
    AdsManager::HideMREC();
}

}  // namespace game
