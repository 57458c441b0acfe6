/*
 * Lets the player cut a pooled copy of the item down, keeping one piece after each cut.
 * SelectMultipleItem dims the page, spawns the copy, connects it through Follow and records it in
 * the level's listTransformItem. Each cut comes back through ImageSliceEvent, which moves slicer,
 * itemSpawn and the record on to the surviving piece. Bus events end the cutting: a confirm makes
 * the piece draggable, a restart asks for an undo. Both handlers need a filled slicer, which
 * EndStepWork empties.
 */
#include "game/gameplay/steps/DoingStepSlice.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/GestureStepParts.h"
#include "game/util/ObjectPool.h"

namespace game {
namespace {
constexpr float kGuideSeconds = 1.05f;
constexpr float kConfirmSeconds = 0.5f;
constexpr float kTraySeconds = 0.5f;
constexpr float kUndimSeconds = 0.5f;
constexpr int kCutsBeforeGuidesHide = 4;
constexpr float kNoArea = 1e10f;
}  // namespace

using engine::Ref;
using engine::Routine;
using engine::WaitSeconds;

void DoingStepSlice::Awake() {
    stepType = StepType::SLICE;
}

// The table is built on first use and shared by all instances. OnEnable and OnDisable read the
// same entries, so a handler added here is both registered and removed.
const BusHandlerTable<DoingStepSlice>& DoingStepSlice::BusHandlers() {
    static const BusHandlerTable<DoingStepSlice> table{
        {EventID::ConfirmSlice, &DoingStepSlice::ConfirmSliceHandler},
        {EventID::RestartSlice, &DoingStepSlice::RestartSliceHandler},
    };
    return table;
}

void DoingStepSlice::OnEnable() {
    BusHandlers().Register(*this);
}

void DoingStepSlice::OnDisable() {
    BusHandlers().Remove(*this);
}

Routine DoingStepSlice::INTRO_Enter() {
    co_await DoingStep::INTRO_Enter();
}

Routine DoingStepSlice::IDLE_Enter(Ref<engine::SpriteRenderer> fadePlay) {
    co_await DoingStep::IDLE_Enter(fadePlay);
}

void DoingStepSlice::SelectMultipleItem() {
    Level* level = thisLevel.Get();
    if (!level || !item || !level->bookInside) {
        engine::Log::Warning("DoingStepSlice: a choice needs its level, item and page");
        return;
    }
    const int k = level->multipleIndex;
    sliceNumber = 0;
    // Must come before the spawn, because the overlay's order is the page's child count plus 1.
    // With 3 children the overlay gets 4, and a copy added as the fourth child (index 3) gets 3 +
    // 2 = 5 below, just above it. Counting the copy too would put both at 5.
    GestureStepParts::DimPage(*level);
    engine::GameObject& tpl = item->gameObject();
    ObjectPool::CreatePool(&tpl);
    engine::GameObject* object = ObjectPool::Spawn(&tpl, level->bookInside.Get());
    Item* copy = object ? object->GetComponent<Item>() : nullptr;
    if (!copy) return;
    itemSpawn.Reset(copy);
    copy->transform().position(item->transform().position());
    copy->transform().localScale(item->transform().localScale());
    // Comes after the position is set, so that the origin is the template's place and not one left
    // from an earlier use of the pooled copy.
    copy->NewOriginPos();
    object->SetActive(true);
    if (auto* r = object->GetComponent<engine::SpriteRenderer>()) {
        if (const auto* info = GestureStepParts::Checked(Infos(), k, "choice"))
            r->sprite = (*info)->spr;
        r->sortingOrder = copy->transform().GetSiblingIndex() + 2;
    }
    auto* piece = object->GetComponent<engine::Sliceable>();
    if (piece) {  // a reused copy may come back cut, or switched off by a confirm
        piece->ResetCut();
        piece->enabled(true);
    }
    StartCoroutine(DisplayToolFall(itemSpawn));
    // Clears the previous choice's guide and stops its pending timer before guideLater_ is
    // overwritten; otherwise the old timer could still show the wrong guide.
    HideGuides();
    guideLater_ = StartCoroutine(ShowGuideLater(k));
    // A copy without a Sliceable leaves slicer empty, and confirm and restart then do nothing.
    slicer.Reset(piece);
    if (piece) Follow(*piece);
    EventDispatcherExtension::PostEvent(*this, EventID::StartSlice);
    Step current = level->currentStep ? level->currentStep->step : step;
    level->listTransformItem.push_back(
        {Ref<engine::Transform>(&copy->transform()), current, level->currentStepIndex});
}

void DoingStepSlice::Follow(engine::Sliceable& piece) {
    // The callback is held by the piece and may outlive this step, so it captures a Ref and tests
    // it instead of using a bare this.
    Ref<DoingStepSlice> self(this);
    piece.SetSliceCallback([self](engine::SliceResult& r) {
        if (DoingStepSlice* s = self.Get()) s->ImageSliceEvent(r);
    });
    // New pieces are spawned from the step's template, not from the piece being cut, so the lambda
    // holds its own Ref to it.
    Ref<Item> source = item;
    piece.makePiece = [source](engine::GameObject& cut) -> engine::GameObject* {
        if (!source) return nullptr;
        engine::GameObject* made =
            ObjectPool::Spawn(&source->gameObject(), cut.transform().parent());
        Item* madeItem = made ? made->GetComponent<Item>() : nullptr;
        if (Item* cutItem = cut.GetComponent<Item>(); madeItem && cutItem) {
            // The new piece takes over the origin and the lock state of the piece it was cut from,
            // so a cut changes neither.
            madeItem->originPos = cutItem->originPos;
            madeItem->Lock(cutItem->isLock());
        }
        if (!made) return nullptr;
        // A pooled object may come back with cutting switched off by an earlier confirm or step
        // end.
        if (auto* cuttable = made->GetComponent<engine::Sliceable>()) cuttable->enabled(true);
        made->SetActive(true);
        return made;
    };
    piece.dropPiece = [](engine::GameObject& g) { ObjectPool::Recycle(&g); };
}

Routine DoingStepSlice::ShowGuideLater(int index) {
    co_await WaitSeconds{kGuideSeconds};
    ShowGuide(index);
}

void DoingStepSlice::HideGuides() {
    StopCoroutine(guideLater_);
    // No list position equals -1, so this switches off all the guides.
    ShowGuide(-1);
}

// Leaves active just the guide at `index`; an index outside the list hides them all.
void DoingStepSlice::ShowGuide(int index) {
    for (std::size_t i = 0; i < guideList.size(); ++i)
        if (engine::GameObject* g = guideList[i].Get()) g->SetActive(static_cast<int>(i) == index);
}

// The strict comparison keeps the first of equal areas: for {4, 1.5, 1.5} the result is 1.
int DoingStepSlice::GetSmallestPolygon(const std::vector<float>& areas) {
    float best = kNoArea;
    int at = -1;
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas[i] < best) best = areas[i], at = static_cast<int>(i);
    return at;
}

void DoingStepSlice::ImageSliceEvent(engine::SliceResult& slice) {
    // A cut that left one piece has nothing to throw away; more than two keep the biggest.
    if (slice.polygons.size() < 2) return;
    // Kept because SelectNewOrigin may change originObject, and the level's record is still filed
    // under the piece that was cut.
    const Ref<engine::GameObject> before = slice.originObject;
    // Drops the smallest piece until one is left: areas 6, 1 and 3 lose the 1, then the 3, and the
    // 6 stays. The smallest is searched afresh on each pass, so this relies on RemovePolygon
    // shortening areas together with polygons.
    while (slice.polygons.size() > 1) {
        const int smallest = GetSmallestPolygon(slice.areas);
        // A -1 turned into size_t would be a huge index, so the cut is abandoned here.
        if (smallest < 0) return;
        slice.RemovePolygon(static_cast<std::size_t>(smallest));
    }
    slice.SelectNewOrigin();
    engine::GameObject* origin = slice.originObject.Get();
    auto* piece = origin ? origin->GetComponent<engine::Sliceable>() : nullptr;
    Item* kept = origin ? origin->GetComponent<Item>() : nullptr;
    if (!piece || !kept) return;
    slicer.Reset(piece);
    // The surviving piece may be a newly spawned object without callbacks; unless it is connected
    // here, its next cut would not reach this step.
    Follow(*piece);
    if (Level* level = thisLevel.Get()) {
        auto& records = level->listTransformItem;
        itemSpawn.Reset(kept);
        // Only the record of the piece that was cut is replaced, where it stands: other
        // records may have come after it (the piece it was cut from goes back to the pool).
        auto cut = std::ranges::find_if(records, [&](const ItemBookTransform& r) {
            return before && r.bookTransform.Get() == &before->transform();
        });
        if (cut != records.end()) {
            cut->bookTransform = Ref<engine::Transform>(&kept->transform());
        } else {
            // No record matched, for instance because the cut piece is already gone, so the
            // survivor gets a new one under the current step.
            Step current = level->currentStep ? level->currentStep->step : step;
            records.push_back(
                {Ref<engine::Transform>(&kept->transform()), current, level->currentStepIndex});
        }
    }
    sliceNumber += 1;
    // The count is raised first, so the guides go right after the fourth cut.
    if (sliceNumber >= kCutsBeforeGuidesHide) HideGuides();
}

void DoingStepSlice::EndStepWork() {
    DoingStep::EndStepWork();
    HideGuides();
    // An enabled slicer means the sheet was not confirmed. After a confirm MoveToDrag has already
    // disabled it and cleared the page, so the fade is not started a second time.
    if (slicer && slicer->enabled()) {
        slicer->enabled(false);
        if (Level* level = thisLevel.Get()) GestureStepParts::UndimPage(*level, kUndimSeconds);
    }
    // The piece is the page's now, or back in the pool: a late Confirm finds nothing.
    slicer = {};
    itemSpawn = {};
    sliceNumber = 0;
}

void DoingStepSlice::ConfirmSliceHandler(const EventParam& /*obj*/) {
    if (!isCurrent || !slicer) return;
    StopCoroutine(guideLater_);  // a guide not yet shown is not wanted any more
    StartCoroutine(ConfirmLater());
}

// The wait leaves time for EndStepWork to empty slicer and itemSpawn, which is why MoveToDrag
// tests both again.
Routine DoingStepSlice::ConfirmLater() {
    co_await WaitSeconds{kConfirmSeconds};
    MoveToDrag();
}

void DoingStepSlice::MoveToDrag() {
    if (slicer) slicer->enabled(false);
    if (itemSpawn) {
        itemSpawn->canPinchAndZoom = true;
        itemSpawn->canDrag = true;
        itemSpawn->isLock(false);
    }
    if (Level* level = thisLevel.Get()) GestureStepParts::UndimPage(*level, kUndimSeconds);
    StartCoroutine(TrayLater(false));
    HideGuides();
    EventDispatcherExtension::PostEvent(*this, EventID::PinchtoZoom, true);
}

void DoingStepSlice::RestartSliceHandler(const EventParam& /*obj*/) {
    if (!isCurrent || !slicer) return;  // with no sheet, its undo would take another item
    if (Level* level = thisLevel.Get()) GestureStepParts::UndimPage(*level, kUndimSeconds);
    sliceNumber = 0;
    // The sheet is not removed here: TrayLater posts UndoStep after its delay, and the removal is
    // left to that event.
    StartCoroutine(TrayLater(true));
    HideGuides();
}

// Both ways out offer the choices again first. A restart then asks for the undo itself, while a
// confirm only announces that undo is possible.
Routine DoingStepSlice::TrayLater(bool undo) {
    co_await WaitSeconds{kTraySeconds};
    EventDispatcherExtension::PostEvent(*this, EventID::SelectMultipleItem, itemInfos);
    if (undo)
        EventDispatcherExtension::PostEvent(*this, EventID::UndoStep);
    else
        EventDispatcherExtension::PostEvent(*this, EventID::CanUndo, true);
}

}  // namespace game
