#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/gameplay/items/Item.h"

namespace engine {
class Canvas;
}

namespace game {

class DoingStep;
class Level;

// What the steps that put things on the page share (the gesture steps most of all).
namespace GestureStepParts {

// A new copy on the page: moved from where it was put to a free spot nearby, kept on
// the page while dragged, and resting there.
void LayOnPage(Level& level, Item& copy);
// Draws the level's play overlay just above the page and fades it to half black.
void DimPage(Level& level);
// Fades the play overlay to clear over `seconds`.
void UndimPage(Level& level, float seconds);
// The scale pop that leaves `sheet` (an interface item) as wide as the screen.
void FitToScreenWidth(Item& sheet);
// The canvas on the parent of `sheet`, drawn among the world at "Gameplay", order 100.
engine::Canvas* GameplayCanvasOf(Item& sheet);
// The result of a finished peel or tear. Single choice: the first choice is marked and
// the single tray offered. Multiple: a pooled copy of the step's item goes on the page with
// the current choice's picture and its own origin; the tray returns, undo records it.
void PlaceResult(DoingStep& step, Level* level);
// The entry `index` of `list`, or none (with a warning naming `what`) when out of range.
template <class T>
const T* Checked(const std::vector<T>& list, int index, const char* what);

}  // namespace GestureStepParts

void WarnIndex(const char* what, int index, std::size_t size);

template <class T>
const T* GestureStepParts::Checked(const std::vector<T>& list, int index, const char* what) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        return &list[static_cast<std::size_t>(index)];
    WarnIndex(what, index, list.size());
    return nullptr;
}

}  // namespace game
