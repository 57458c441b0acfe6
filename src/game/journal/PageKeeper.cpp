/*
 * Polls the level it sits on and writes a snapshot of its page whenever that differs from the last
 * one kept. Resume reads the kept page and has RebuildPage put it back; LateUpdate and
 * OnApplicationQuit take new snapshots with TakePage, and both compare with kept_ to spare
 * needless writes. A win sets won_, which ends the keeping for this component.
 */
#include "game/journal/PageKeeper.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/gameplay/level/Level.h"
#include "game/journal/FinishedPage.h"
#include "game/journal/PageSnapshot.h"

namespace game {

const BusHandlerTable<PageKeeper>& PageKeeper::BusHandlers() {
    static const BusHandlerTable<PageKeeper> table{
        {EventID::WinLevel, &PageKeeper::WinLevelHandler},
    };
    return table;
}

void PageKeeper::OnEnable() {
    BusHandlers().Register(*this);
}
void PageKeeper::OnDisable() {
    BusHandlers().Remove(*this);
}

Level* PageKeeper::OwnLevel() const {
    return gameObject().GetComponent<Level>();
}

void PageKeeper::Resume(Level& level) {
    std::optional<PageInProgress> page = ReadPageInProgress();
    if (!page || page->level != level.gameObject().name()) return;
    // Steps count from 0, so in a level of 5 steps a kept step of 5 is already past the end.
    if (page->step >= static_cast<int>(level.stepDatas.size())) {
        engine::Log::Warning("[Journal] the kept page of " + page->level +
                             " is past its last step; the level starts fresh");
        ForgetPageInProgress();
        return;
    }
    const int placed = RebuildPage(level, *page);
    // Holds the page as it was read, so the next look writes only if the rebuilt level differs
    // from it.
    kept_ = page;
    engine::Log::InfoF("Resumed {} at step {} with {} placed items", page->level, page->step,
                       placed);
}

void PageKeeper::WinLevelHandler(const EventParam& /*param*/) {
    // Without this flag the next look could write back the page that is forgotten here.
    won_ = true;
    kept_.reset();
    ForgetPageInProgress();
    if (Level* level = OwnLevel()) KeepFinishedPage(*level, std::time(nullptr));
}

void PageKeeper::LateUpdate() {
    if (won_ || engine::Time::unscaledTime() < nextLook_) return;
    nextLook_ = engine::Time::unscaledTime() + kLookSeconds;
    Level* level = OwnLevel();
    if (!level || level->state() != States::IDLE) return;
    PageInProgress page = TakePage(*level);
    if (kept_ != page) Keep(page);
}

// Catches a change made since the last look, without waiting for the interval.
void PageKeeper::OnApplicationQuit() {
    Level* level = OwnLevel();
    if (won_ || !level || level->state() != States::IDLE) return;
    PageInProgress page = TakePage(*level);
    if (kept_ != page) Keep(page);
}

void PageKeeper::Keep(const PageInProgress& page) {
    KeepPageInProgress(page);
    kept_ = page;
}

void ConnectLevelsToPageKeeping(std::vector<engine::Connection>& wiring) {
    wiring.push_back(Level::hooks().resumePage.AddListener([](Level& level) {
        auto* keeper = level.gameObject().GetComponent<PageKeeper>();
        if (!keeper) keeper = &level.gameObject().AddComponent<PageKeeper>();
        keeper->Resume(level);
    }));
}

}  // namespace game
