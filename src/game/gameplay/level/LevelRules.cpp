/*
 * Checks a page's level and gathers what is wrong as pairs of field and problem. The walk goes
 * from the root's Level to its own references, then through the listed steps, where a step's
 * choices are checked before the parts its type needs. Checks append to one shared vector and
 * carry on past a fault, so a single run can report many. An empty result means that no rule was
 * broken.
 */
#include "game/gameplay/level/LevelRules.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/DoingStepGif.h"
#include "game/gameplay/steps/DoingStepPeel.h"
#include "game/gameplay/steps/DoingStepSeals.h"
#include "game/gameplay/steps/DoingStepSlice.h"
#include "game/gameplay/steps/DoingStepTape.h"
#include "game/gameplay/steps/DoingStepTear.h"

namespace game {

namespace {

// "Steps/Cover" for an object two levels below the page.
std::string PathOf(const engine::GameObject& object) {
    // Names are put in front while climbing. The loop stops at the object that has no parent, so
    // the root's name is left out of the path of anything below it.
    std::string path = object.name();
    for (engine::Transform* t = object.transform().parent(); t && t->parent(); t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

class FaultList {
public:
    explicit FaultList(std::vector<LevelFault>& out) : out_(out) {}

    void Add(std::string field, std::string problem) {
        out_.push_back({std::move(field), std::move(problem)});
    }

    template <class T>
    void Present(const std::string& field, const engine::Ref<T>& ref) {
        if (!ref) Add(field, "missing");
    }

    // A per-choice list: one entry for every choice, none of them missing.
    template <class List>
    void PerChoice(const std::string& field, const List& list, std::size_t choices) {
        // A wrong length does not end the check: the loop below runs over the list's own size, so
        // short and long lists are both read within bounds.
        if (list.size() != choices)
            Add(field, fmt::format("{} entries for {} choices", list.size(), choices));
        // Decided at compile time: a list whose entries cannot be tested with ! gets only the
        // length check.
        if constexpr (requires { !list.front(); })
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!list[i]) Add(fmt::format("{}[{}]", field, i), "missing");
    }

private:
    std::vector<LevelFault>& out_;
};

void CheckChoices(FaultList& faults, const std::string& where, const DoingStep& step) {
    const std::string field = where + ".itemInfos";
    // The rules below dereference the list, so they are skipped without it.
    if (!step.itemInfos) return faults.Add(field, "missing");
    const auto& infos = *step.itemInfos;
    for (std::size_t i = 0; i < infos.size(); ++i)
        if (!infos[i]) faults.Add(fmt::format("{}[{}]", field, i), "missing");
    if (infos.size() < kMinChoices || infos.size() > kMaxChoices)
        faults.Add(field, fmt::format("{} choices, a tray offers {} to {}", infos.size(),
                                      kMinChoices, kMaxChoices));
    // Missing entries are passed over here, as they already have a fault of their own.
    const auto locked = std::ranges::count_if(infos, [](const auto& i) { return i && !i->isFree; });
    if (locked > 1) faults.Add(field, fmt::format("{} locked choices, at most one", locked));
    for (std::size_t i = 0; i < infos.size(); ++i)
        if (infos[i] && (infos[i]->name.empty() || !infos[i]->thumbnail.HasArt()))
            faults.Add(fmt::format("{}[{}]", field, i), "a choice needs a name and a thumbnail");
}

void CheckStepParts(FaultList& faults, const std::string& where, const DoingStep& step) {
    // With no choice list n is 0, so a per-choice list of three is also reported, as "3 entries
    // for 0 choices".
    const std::size_t n = step.itemInfos ? step.itemInfos->size() : 0;
    // The first matching type decides which parts are looked at; a step of none of these types
    // adds no fault here.
    if (auto* peel = dynamic_cast<const DoingStepPeel*>(&step)) {
        faults.Present(where + ".peelCanvasGroup", peel->peelCanvasGroup);
        faults.PerChoice(where + ".listSticker", peel->listSticker, n);
    } else if (auto* tear = dynamic_cast<const DoingStepTear*>(&step)) {
        faults.PerChoice(where + ".itemCanvas", tear->itemCanvas, n);
    } else if (auto* slice = dynamic_cast<const DoingStepSlice*>(&step)) {
        faults.PerChoice(where + ".guideList", slice->guideList, n);
    } else if (auto* tape = dynamic_cast<const DoingStepTape*>(&step)) {
        faults.Present(where + ".itemTape", tape->itemTape);
        faults.PerChoice(where + ".tapeRollList", tape->tapeRollList, n);
    } else if (auto* seals = dynamic_cast<const DoingStepSeals*>(&step)) {
        faults.Present(where + ".itemWithAnimation", seals->itemWithAnimation);
        faults.PerChoice(where + ".skin", seals->skin, n);
    } else if (auto* gif = dynamic_cast<const DoingStepGif*>(&step)) {
        faults.PerChoice(where + ".listGif", gif->listGif, n);
    }
}

void CheckStep(FaultList& faults, const DoingStep& step) {
    const std::string where = PathOf(step.gameObject());
    if (step.step == Step::NONE) faults.Add(where + ".step", "a step needs a kind");
    // Gesture kinds place a copy for every choice; only the plain step shows one item.
    const bool plain = typeid(step) == typeid(DoingStep);
    // typeid compares the exact type, so a class derived from DoingStep is not plain.
    if (!plain && step.stepInsertType != StepInsertType::MULTIPLE)
        faults.Add(where + ".stepInsertType", "a gesture step places copies: MULTIPLE");
    // A plain step needs its item even when it is MULTIPLE; a gesture step set to SINGLE can get
    // both faults.
    if (plain || step.stepInsertType == StepInsertType::SINGLE)
        faults.Present(where + ".item", step.item);
    CheckChoices(faults, where, step);
    CheckStepParts(faults, where, step);
}

}  // namespace

std::vector<LevelFault> FindLevelFaults(const engine::GameObject& page) {
    std::vector<LevelFault> out;
    FaultList faults(out);
    const Level* level = page.GetComponent<Level>();
    // The remaining rules all read the Level, so its absence is the one fault reported.
    if (!level) {
        faults.Add("Level", "the page has no Level");
        return out;
    }
    faults.Present("Level.bookInside", level->bookInside);
    faults.Present("Level.fadePlay", level->fadePlay);
    faults.Present("Level.posWinInside", level->posWinInside);
    faults.Present("Level.posWinOutside", level->posWinOutside);
    if (level->stepDatas.empty()) faults.Add("Level.stepDatas", "no steps");
    // A missing step has no object to take a path from, so its index names it, as in
    // Level.stepDatas[2]; the steps after it are still checked.
    for (std::size_t i = 0; i < level->stepDatas.size(); ++i) {
        const std::string field = fmt::format("Level.stepDatas[{}]", i);
        if (const DoingStep* step = level->stepDatas[i].Get())
            CheckStep(faults, *step);
        else
            faults.Add(field, "missing");
    }
    // The cover chosen first becomes the book that moves onto the win screen.
    if (const DoingStep* first = level->stepDatas.empty() ? nullptr : level->stepDatas[0].Get();
        first &&
        (first->step != Step::BOOK_COVER || first->stepInsertType != StepInsertType::SINGLE))
        faults.Add("Level.stepDatas[0]", "the first step chooses the cover (BOOK_COVER, SINGLE)");
    return out;
}

}  // namespace game
