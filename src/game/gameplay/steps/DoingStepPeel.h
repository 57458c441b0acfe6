#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/steps/CurlStep.h"
#include "game/gameplay/steps/Sticker.h"

namespace game {

// The peel step: a sheet of stickers drops over the dimmed page, only the chosen sticker
// can be peeled (a hand shows where), and once its curl completes the sheet goes and the
// sticker is stuck onto the page as a new item.
class DoingStepPeel : public CurlStep {
public:
    engine::Ref<Item> peelCanvasGroup;              // the sticker sheet, an interface item
    engine::Vec3 offset;                            // of the hand from the sticker's picture
    std::vector<engine::Ref<Sticker>> listSticker;  // sticker i belongs to choice i
    engine::Ref<engine::Canvas> canvas;

    static void Describe(engine::Fields<DoingStepPeel>& f) {
        CurlStep::Describe(f);
        f("peelCanvasGroup", &DoingStepPeel::peelCanvasGroup)("offset", &DoingStepPeel::offset)(
            "listSticker", &DoingStepPeel::listSticker)("canvas", &DoingStepPeel::canvas);
    }

    void Awake() override;
    engine::Routine DisplayToolFall(engine::Ref<Item> otherItem) override;
    void SelectMultipleItem() override;
    void CurlSuccessHandler(const EventParam& obj) override;
    // The sheet's gesture starts: the chosen sticker becomes peelable.
    void OpenPaper(bool isReset) override;

    void SelectSticker();
    void SetupSticker();
    void ResizeCanvas();

protected:
    bool PutSheetAway() override;

private:
    // The sticker of the level's current choice.
    int ChosenIndex() const;
};

}  // namespace game
