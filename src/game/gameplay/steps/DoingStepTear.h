#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/steps/CurlBook.h"
#include "game/gameplay/steps/CurlStep.h"

namespace game {

// The tear step: a sheet of paper drops over the dimmed page and its strips are torn off
// one after the other, last child first, each shown by a hand; when the last is torn the
// sheet goes and the picture is placed (multiple choice) or the item shown (single).
class DoingStepTear : public CurlStep {
public:
    engine::Ref<engine::GameObject> centerPieces;
    std::vector<engine::Ref<Item>> itemCanvas;       // one sheet per choice
    std::vector<engine::Vec3> listOffset;            // hand offset per piece position
    std::vector<engine::Ref<CurlBook>> paperPieces;  // in tearing order
    std::int32_t currentTearIndex = 0;
    engine::Ref<engine::Canvas> canvas;

    static void Describe(engine::Fields<DoingStepTear>& f) {
        CurlStep::Describe(f);
        f("itemCanvas", &DoingStepTear::itemCanvas)("listOffset", &DoingStepTear::listOffset)(
            "canvas", &DoingStepTear::canvas);
    }

    void Awake() override;
    engine::Routine DisplayToolFall(engine::Ref<Item> otherItem) override;
    void SelectMultipleItem() override;
    void CurlSuccessHandler(const EventParam& obj) override;
    void OpenPaper(bool isReset) override;
    void GetPaperPiece(int index) override;

    void ResizeCanvas();

protected:
    bool PutSheetAway() override;
};

}  // namespace game
