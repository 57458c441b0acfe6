#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/geometry/Polygon.h"
#include "engine/slicing/Sliceable.h"
#include "game/events/BusHandlerTable.h"
#include "game/gameplay/steps/DoingStep.h"

namespace game {

// The slice step: a copy of the sheet with the chosen picture drops onto the dimmed page
// with its cutting guide; every straight cut keeps the biggest piece and throws the rest
// away. The slice panel confirms (the piece becomes movable) or restarts (through undo).
class DoingStepSlice : public DoingStep {
public:
    engine::Ref<engine::Sliceable> slicer;                   // of the piece on the page
    std::vector<engine::Ref<engine::GameObject>> guideList;  // one per choice
    std::int32_t sliceNumber = 0;

    static void Describe(engine::Fields<DoingStepSlice>& f) {
        DoingStep::Describe(f);
        f("guideList", &DoingStepSlice::guideList);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SelectMultipleItem() override;
    engine::Routine INTRO_Enter() override;
    engine::Routine IDLE_Enter(engine::Ref<engine::SpriteRenderer> fadePlay) override;
    // The guides go; a sheet still being cut can be cut no more and the page clears.
    void EndStepWork() override;

    void ConfirmSliceHandler(const EventParam& obj);
    void RestartSliceHandler(const EventParam& obj);
    // After every cut of the piece on the page.
    void ImageSliceEvent(engine::SliceResult& slice);
    // The index of the smallest area (the first of equals), or -1 when none is below 1e10.
    static int GetSmallestPolygon(const std::vector<float>& areas);
    void MoveToDrag();

private:
    static const BusHandlerTable<DoingStepSlice>& BusHandlers();
    // Makes `piece` the one the cuts act on: its result callback and where its offcuts go.
    void Follow(engine::Sliceable& piece);
    void ShowGuide(int index);
    engine::Routine ShowGuideLater(int index);
    // Every guide goes, and one still due does not come: a cut confirmed or restarted
    // before its guide showed leaves no guide over the page.
    void HideGuides();
    engine::Routine ConfirmLater();
    engine::Routine TrayLater(bool undo);

    engine::RoutineHandle guideLater_;
};

}  // namespace game
