#pragma once
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

// The win popup's hearts and likes: the popup fades in, then both count up from 0.
class WinCounters {
public:
    static void Reveal(engine::CanvasGroup& popup, engine::Text* heartText, engine::Text* likeText,
                       int hearts, int likes);
    // Counts `text` from `fromValue` to `endValue` over `duration`, in the player's digits.
    static void TweenText(engine::Text* text, int fromValue, int endValue, float duration);
};

}  // namespace game
