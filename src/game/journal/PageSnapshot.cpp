/*
 * Turns a level's placed items into a record and back. TakePage walks listTransformItem and has
 * PlacedOf describe each entry by its template or step, its holder and the look of its sprites;
 * RebuildPage replays the record through Place, which finds the holder, gets the object and
 * applies each part. Objects are found again by their path below a root, not by address. Both
 * directions must agree that an empty copyOf means the step's own item and an empty part path the
 * item's root.
 */
#include "game/journal/PageSnapshot.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/slicing/Sliceable.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/gameplay/items/Item.h"
#include "game/gameplay/items/Tape.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/DoingStepSlice.h"
#include "game/util/ObjectPool.h"

namespace game {
using Holder = PageInProgress::Holder;

namespace {

// `t`'s path below `root` ("Steps/Peel/Sheet"), or none when it is not below it.
std::optional<std::string> PathBelow(const engine::Transform& root, const engine::Transform& t) {
    std::string path;
    // Climbs from `t` to the root and puts each name in front: Sheet, then Peel/Sheet, then
    // Steps/Peel/Sheet. The root's own name is left out, so the root itself gives an empty path.
    for (const engine::Transform* at = &t; at != &root; at = at->parent()) {
        if (!at) return std::nullopt;
        path = path.empty() ? at->gameObject().name() : at->gameObject().name() + "/" + path;
    }
    return path;
}

DoingStep* StepOf(const Level& level, std::int32_t index) {
    // Callers pass indexes straight from a kept page, so one outside this level's steps gives null
    // instead of reading past the list.
    if (index < 0 || index >= static_cast<int>(level.stepDatas.size())) return nullptr;
    return level.stepDatas[static_cast<std::size_t>(index)].Get();
}

PageInProgress::Part PartOf(const engine::Transform& itemRoot, const engine::SpriteRenderer& r) {
    const engine::Transform& t = r.transform();
    PageInProgress::Part part{PathBelow(itemRoot, t).value_or(""),
                              r.sprite,
                              r.size,
                              r.sortingOrder,
                              t.localPosition(),
                              t.localEulerAngles(),
                              t.localScale(),
                              {}};
    // Only a sheet already cut has an outline to keep; with an empty one Apply leaves the shape
    // alone.
    if (auto* piece = t.gameObject().GetComponent<engine::Sliceable>(); piece && piece->IsCut())
        part.cut = piece->polygon();
    return part;
}

// Gives none for an entry that a resume could not find again, such as a destroyed transform, a
// template outside the level or an unknown holder. TakePage then leaves that entry out.
std::optional<PageInProgress::Placed> PlacedOf(const Level& level, const ItemBookTransform& e) {
    const engine::Transform* t = e.bookTransform.Get();
    if (!t) return std::nullopt;
    PageInProgress::Placed placed{e.stepIndex, e.step, {}, Holder::Page, {}, {}};
    const engine::GameObject& object = t->gameObject();
    // A pooled copy is recorded by its template's path; any other object must be the very item of
    // the step that placed it.
    if (const engine::GameObject* tpl = ObjectPool::PrefabOf(&object)) {
        auto path = PathBelow(level.transform(), tpl->transform());
        if (!path) return std::nullopt;
        placed.copyOf = *path;
    } else if (const DoingStep* step = StepOf(level, e.stepIndex);
               !step || step->item.Get() == nullptr || &step->item->gameObject() != &object) {
        return std::nullopt;
    }
    // The parent is compared by address with the places an item may hang in. OwnStep is accepted
    // only for the step's own item, not for a copy.
    const engine::Transform* holder = t->parent();
    const DoingStep* step = StepOf(level, e.stepIndex);
    if (holder && holder == level.bookInside.Get())
        placed.holder = Holder::Page;
    else if (holder && holder == level.bookOutSide.Get())
        placed.holder = Holder::Cover;
    else if (step && holder == &step->transform() && placed.copyOf.empty())
        placed.holder = Holder::OwnStep;
    else
        return std::nullopt;
    std::vector<engine::SpriteRenderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    for (const engine::SpriteRenderer* r : renderers) placed.parts.push_back(PartOf(*t, *r));
    // The first part must be the item's own root, the one with an empty path; otherwise nothing
    // would record where the item itself lies.
    if (placed.parts.empty() || !placed.parts.front().path.empty()) return std::nullopt;
    if (auto* group = object.GetComponent<engine::SortingGroup>())
        placed.groupOrder = group->sortingOrder;
    return placed;
}

// These are local values, so they fit only once the object hangs under its kept holder; ObjectFor
// sets that parent first.
void Apply(engine::Transform& t, const PageInProgress::Part& part) {
    t.localPosition(part.position);
    t.localEulerAngles(part.euler);
    t.localScale(part.scale);
    if (auto* r = t.gameObject().GetComponent<engine::SpriteRenderer>()) {
        r->sprite = part.sprite;
        r->size = part.size;
        r->sortingOrder = part.sortingOrder;
    }
    if (!part.cut.empty())
        if (auto* piece = t.gameObject().GetComponent<engine::Sliceable>())
            piece->ShowCut(part.cut);
}

engine::Transform* HolderOf(Level& level, const PageInProgress::Placed& placed) {
    switch (placed.holder) {
        case Holder::Page:
            return level.bookInside.Get();
        case Holder::Cover:
            return level.bookOutSide.Get();
        case Holder::OwnStep:
            if (DoingStep* step = StepOf(level, placed.stepIndex)) return &step->transform();
    }
    return nullptr;
}

// The object that shows `placed`: a fresh copy of its template, or the step's own item.
engine::GameObject* ObjectFor(Level& level, const PageInProgress::Placed& placed,
                              engine::Transform& holder) {
    if (placed.copyOf.empty()) {
        DoingStep* step = StepOf(level, placed.stepIndex);
        if (!step || !step->item) return nullptr;
        // The step's item is moved to the holder, not copied, so PlacedOf still recognises it as
        // the step's own at the next snapshot.
        step->item->transform().SetParent(&holder, false);
        return &step->item->gameObject();
    }
    engine::Transform* tpl = level.transform().Find(placed.copyOf);
    if (!tpl) return nullptr;
    ObjectPool::CreatePool(&tpl->gameObject());
    // Spawned through the pool, so that PlacedOf can trace the copy back to its template with
    // PrefabOf.
    engine::GameObject* copy = ObjectPool::Spawn(&tpl->gameObject(), &holder);
    if (copy)
        if (auto* tape = copy->GetComponent<Tape>()) tape->ResetForSpawn();
    return copy;
}

// Gives false when the holder or the object is not found; the item then gets no entry in
// listTransformItem.
bool Place(Level& level, const PageInProgress& page, const PageInProgress::Placed& placed) {
    engine::Transform* holder = HolderOf(level, placed);
    engine::GameObject* object = holder ? ObjectFor(level, placed, *holder) : nullptr;
    if (!object) return false;
    // The holder may still be inactive in a level just set up. For the page itself RebuildPage
    // sets the kept state afterwards.
    holder->gameObject().SetActive(true);
    object->SetActive(true);
    // A part whose child is no longer found under its path is skipped, and the rest of the item is
    // still restored.
    for (const PageInProgress::Part& part : placed.parts) {
        engine::Transform* t =
            part.path.empty() ? &object->transform() : object->transform().Find(part.path);
        if (t) Apply(*t, part);
    }
    if (placed.groupOrder) {
        auto* group = object->GetComponent<engine::SortingGroup>();
        if (!group) group = &object->AddComponent<engine::SortingGroup>();
        group->sortingOrder = *placed.groupOrder;
    }
    // A placed picture is the page's: only a step's own sheet is cut, and a cut through it
    // would leave pieces with no record.
    std::vector<engine::Sliceable*> sheets;
    object->GetComponentsInChildren(sheets, true);
    for (engine::Sliceable* sheet : sheets) sheet->enabled(false);
    if (auto* item = object->GetComponent<Item>()) {
        // Called after the parts are applied, so the item already lies at its kept place.
        item->NewOriginPos();
        // With page.step 3, an item of step 2 gets true and one of step 3 false, as that step is
        // still in work.
        item->Lock(placed.stepIndex < page.step);
    }
    if (auto* tape = object->GetComponent<Tape>()) {
        tape->NewOriginPos();
        tape->DoneTape();
    }
    // Without this entry the next TakePage would drop the item from the kept page.
    level.listTransformItem.push_back(
        {engine::Ref<engine::Transform>(&object->transform()), placed.step, placed.stepIndex});
    return true;
}

}  // namespace

PageInProgress TakePage(const Level& level) {
    PageInProgress page;
    page.level = level.gameObject().name();
    page.step = level.currentStepIndex;
    page.originBookOutsideX = level.originBookOutsideX;
    if (const engine::Transform* inside = level.bookInside.Get()) {
        page.pageOpen = inside->gameObject().activeSelf();
        page.pagePosition = inside->position();
        if (auto* r = inside->gameObject().GetComponent<engine::SpriteRenderer>())
            page.pageSprite = r->sprite;
    }
    // The cover is a step's item that also serves as bookOutSide; its step index is kept so that
    // RebuildPage can point bookOutSide at the same item.
    for (std::size_t i = 0; i < level.stepDatas.size(); ++i) {
        const DoingStep* step = level.stepDatas[i].Get();
        if (step && step->item && level.bookOutSide &&
            &step->item->transform() == level.bookOutSide.Get())
            page.coverStep = static_cast<std::int32_t>(i);
    }
    // A sheet still being cut is not on the page yet: the step offers its tray again.
    const auto* slice = dynamic_cast<const DoingStepSlice*>(level.currentStep.Get());
    const bool cutting = slice && slice->slicer && slice->slicer->enabled();
    for (const ItemBookTransform& e : level.listTransformItem) {
        // Only the current step's entries are skipped: while step 4 is being cut, the items of
        // steps 0 to 3 are still kept.
        if (cutting && e.stepIndex == level.currentStepIndex) continue;
        if (auto placed = PlacedOf(level, e)) page.items.push_back(std::move(*placed));
    }
    return page;
}

int RebuildPage(Level& level, const PageInProgress& page) {
    // The cover is set before any item is placed, because HolderOf reads bookOutSide for the items
    // that hang on it.
    if (DoingStep* cover = StepOf(level, page.coverStep); cover && cover->item) {
        level.bookOutSide.Reset(&cover->item->transform());
        level.originBookOutsideX = page.originBookOutsideX;
    }
    int placedCount = 0;
    for (const PageInProgress::Placed& placed : page.items) {
        if (Place(level, page, placed)) {
            ++placedCount;
            continue;
        }
        engine::Log::Warning("[Journal] a kept item of step " + std::to_string(placed.stepIndex) +
                             " of " + page.level + " could not be placed again; left out");
    }
    // Done after the items, since Place switches their holder on and a page kept closed must end
    // closed. The items have local positions, so they move along with the page.
    if (engine::Transform* inside = level.bookInside.Get()) {
        inside->gameObject().SetActive(page.pageOpen);
        inside->position(page.pagePosition);
        if (auto* r = inside->gameObject().GetComponent<engine::SpriteRenderer>();
            r && page.pageSprite.HasArt())
            r->sprite = page.pageSprite;
    }
    level.currentStepIndex = page.step;
    // Asks the list and not placedCount, so entries that were there before the rebuild count too.
    EventDispatcherExtension::PostEvent(level, EventID::CanUndo, !level.listTransformItem.empty());
    return placedCount;
}

}  // namespace game
