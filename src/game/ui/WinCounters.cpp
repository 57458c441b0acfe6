/*
 * Fades the popup in and, once that is done, starts two counts of 2 seconds that write into the
 * labels. The callbacks hold Refs, since popup and labels can be destroyed while the tweens run.
 */
#include "game/ui/WinCounters.h"

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/GroupFade.h"
#include "game/ui/Localized.h"

namespace game {

void WinCounters::Reveal(engine::CanvasGroup& popup, engine::Text* heartText,
                         engine::Text* likeText, int hearts, int likes) {
    engine::Ref<engine::CanvasGroup> shown(&popup);
    engine::Ref<engine::Text> heartLabel(heartText), likeLabel(likeText);
    GroupFade::To(popup, 1, 0.25f, [shown, heartLabel, likeLabel, hearts, likes] {
        if (!shown) return;
        GroupFade::Set(*shown, shown->alpha, true);
        TweenText(likeLabel.Get(), 0, likes, 2);
        TweenText(heartLabel.Get(), 0, hearts, 2);
    });
}

void WinCounters::TweenText(engine::Text* text, int fromValue, int endValue, float duration) {
    if (!text) return;
    engine::Ref<engine::Text> label(text);
    // Written at once, so no older number shows before the tween's first step.
    text->text = Localized::Number(fromValue);
    engine::Engine::Current()
        .tweens()
        .To<float>(
            text, [from = static_cast<float>(fromValue)] { return from; },
            [label](float v) {
                // The cast drops the fraction: 2.5 shows as 2.
                if (label) label->text = Localized::Number(static_cast<std::int64_t>(v));
            },
            static_cast<float>(endValue), duration)
        .OnComplete([label, endValue] {
            // Ends on the exact integer; a float would turn 16,777,217 into 16,777,216.
            if (label) label->text = Localized::Number(endValue);
        });
}

}  // namespace game
