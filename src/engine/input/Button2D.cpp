/*
 * Gates the signals on pressed_: OnPointerUp leaves it set so a click that follows can still fire,
 * and OnPointerClick clears it.
 */
#include "engine/input/Button2D.h"

namespace engine {

void Button2D::OnPointerDown(const Finger&) {
    pressed_ = interactable;
    if (pressed_) action.Invoke();
}

void Button2D::OnPointerUp(const Finger&) {
    if (pressed_ && interactable) onUp.Invoke();
}

void Button2D::OnPointerClick(const Finger&) {
    if (pressed_ && interactable) onClick.Invoke();
    pressed_ = false;
}

}  // namespace engine
