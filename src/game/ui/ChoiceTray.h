#pragma once
#include <functional>
#include <memory>

#include "game/events/EventParam.h"

namespace game {

class SelectItem;
class UIIngame;
struct ItemInfo;

// The HUD's tray of choices: one pooled cell per choice of the step in play, on the
// HUD's scroll strip, fading in and out. It works on the cells and the list the HUD
// holds (its prefab fields); what a tapped cell does is the HUD's.
class ChoiceTray {
public:
    enum class Kind { Single, Multiple };
    using OnChoice = std::function<void(const std::shared_ptr<ItemInfo>&, Kind)>;

    explicit ChoiceTray(UIIngame& hud) : hud_(hud) {}

    // Recycles the cells of the list before and spawns one for each choice of `list`;
    // a tapped cell calls `onChoice`. The strip goes back to its start for another step.
    void Show(const std::shared_ptr<ItemInfoList>& list, Kind kind, OnChoice onChoice);
    void FadeIn();
    void FadeOut();
    // Gone at once, as the HUD's reset wants it.
    void Hide();
    // Highlights the cell of `choice` and clears the others.
    void MarkSelected(const ItemInfo& choice, Kind kind);
    // The cell showing `choice`; none when the tray shows another list.
    SelectItem* CellOf(const ItemInfo& choice) const;

private:
    void Rebuild(const std::shared_ptr<ItemInfoList>& list, Kind kind, const OnChoice& onChoice);
    // Another step's list starts the strip at its beginning; the same step's keeps it.
    void ScrollRule(const ItemInfoList& list);

    UIIngame& hud_;
};

}  // namespace game
