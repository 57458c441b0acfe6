/*
 * Keeps pressed and hovered flags from pointer events and turns them into a tint on the target
 * graphic. Each event updates its flag, then recomputes the tint from the whole state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Of(gameObject()).interactable;
}

Graphic* Selectable::Target() const {
    if (targetGraphic) return targetGraphic.Get();
    return gameObject().GetComponent<Graphic>();
}

void Selectable::RefreshTint() {
    Graphic* g = Target();
    if (!g) return;
    // The first match wins: disabled, then pressed, then hovered. A pointer that leaves while held
    // therefore keeps the pressed colour.
    g->stateTint(!IsInteractable() ? disabledColor
                 : pressed_        ? pressedColor
                 : hovered_        ? highlightedColor
                                   : normalColor);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter() {
    hovered_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit() {
    hovered_ = false;
    RefreshTint();
}

// Clears both flags so that no stale press or hover survives until the element is enabled again.
void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    if (Graphic* g = Target()) g->stateTint(Color::White());
}

}  // namespace engine
