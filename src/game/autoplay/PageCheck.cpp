/*
 * Compares a level's placed records with what hangs on its page, then looks for things a step
 * should have taken away with it. The records are matched in both directions, so a lost item and
 * an unrecorded one both show up. Every finding is added to one list of lines, and no check stops
 * at its first problem. Nothing in the scene is changed.
 */
#include "game/autoplay/PageCheck.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/autoplay/SceneTargets.h"
#include "game/gameplay/items/Item.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/CurlStep.h"
#include "game/gameplay/steps/DoingStepSeals.h"
#include "game/gameplay/steps/DoingStepSlice.h"
#include "game/ui/UIIngame.h"

namespace game {
namespace {

bool Shown(const engine::GameObject* g) {
    return g && g->activeInHierarchy();
}

// Climbs the parents from `t` itself, so an item nested at any depth counts, and so does the page.
bool Within(const engine::Transform& t, const engine::Transform& page) {
    for (const engine::Transform* up = &t; up; up = up->parent())
        if (up == &page) return true;
    return false;
}

void CheckRecords(const Level& level, const engine::Transform& page,
                  std::vector<std::string>& problems) {
    std::vector<const engine::Transform*> recorded;
    const engine::Transform* cover = level.bookOutSide.Get();
    for (const ItemBookTransform& record : level.listTransformItem) {
        const engine::Transform* placed = record.bookTransform.Get();
        // A record holds when its item is shown and lies under the page or, where the level has
        // one, the outside cover.
        if (!placed || !Shown(&placed->gameObject()) ||
            !(Within(*placed, page) || (cover && Within(*placed, *cover)))) {
            problems.push_back(
                fmt::format("a placed record of step {} is not on the page", record.stepIndex + 1));
            // A failed record stays out of `recorded`, which holds just the items found in place.
            continue;
        }
        if (std::ranges::find(recorded, placed) != recorded.end())
            problems.push_back(fmt::format("'{}' is recorded twice", placed->gameObject().name()));
        recorded.push_back(placed);
    }
    // The way back looks at the page's direct children alone; those hidden or without an Item,
    // such as decoration, need no record.
    for (int i = 0; i < page.childCount(); ++i) {
        const engine::Transform& child = page.GetChild(i);
        if (!Shown(&child.gameObject()) || !child.gameObject().GetComponent<Item>()) continue;
        if (std::ranges::find(recorded, &child) == recorded.end())
            problems.push_back(fmt::format("'{}' is on the page without a placed record",
                                           child.gameObject().name()));
    }
}

void CheckLeftovers(const Level& level, const UIIngame* hud, std::vector<std::string>& problems) {
    auto left = [&problems](bool shown, const char* what) {
        if (shown) problems.push_back(fmt::format("{} is still on screen", what));
    };
    // All steps of the level are searched, not just the last one, since any of them could have
    // left something behind.
    for (const auto& ref : level.stepDatas) {
        const DoingStep* step = ref.Get();
        if (!step) continue;
        if (const auto* curl = dynamic_cast<const CurlStep*>(step); curl && curl->hand)
            left(Shown(&curl->hand->gameObject()), "a pointing hand");
        if (const auto* slice = dynamic_cast<const DoingStepSlice*>(step))
            left(
                std::ranges::any_of(slice->guideList, [](const auto& g) { return Shown(g.Get()); }),
                "a cutting guide");
        if (const auto* seals = dynamic_cast<const DoingStepSeals*>(step);
            seals && seals->itemWithAnimation)
            left(Shown(&seals->itemWithAnimation->gameObject()), "the seal tool");
    }
    left(SceneTargets::SheetShown(), "a sheet to peel or tear");
    // Without a HUD the checks above still count; the ones below need its panel and tray.
    if (!hud) return;
    left(hud->cvSlice && hud->cvSlice->interactable, "the cut panel");
    // TrayCells lists just the cells a tap would reach, so a tray that is covered or scrolled out
    // of sight is not reported.
    left(!SceneTargets::TrayCells(*hud).empty(), "an open tray");
    left(SceneTargets::ReachableButton("UndoStep", "HUD") != nullptr, "Undo");
}

}  // namespace

std::vector<std::string> FinishedPageProblems(const Level& level, const UIIngame* hud) {
    std::vector<std::string> problems;
    if (const engine::Transform* page = level.bookInside.Get())
        CheckRecords(level, *page, problems);
    else
        problems.emplace_back("the level has no page");
    CheckLeftovers(level, hud, problems);
    return problems;
}

}  // namespace game
