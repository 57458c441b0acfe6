/*
 * Turns the current catalogue entry into a page in the scene. InitLevel clears the old page, then
 * either takes the template PreloadLevel left in nextLevel or loads one by address; both ways end
 * in Build, which instantiates it or posts LevelLoadFailed. Loads finish through callbacks, so
 * loadGeneration_ tells the newest request from overtaken ones. Replay only moves the current
 * entry back and posts InitLevel again.
 */
#include "game/flow/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "game/data/DataManager.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/events/Session.h"
#include "game/flow/FlowHooks.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/level/LevelRules.h"
#include "game/gameplay/steps/ItemInfo.h"
#include "game/util/ObjectPool.h"
#include "game/util/TimerManager.h"

namespace game {

namespace bus = EventDispatcherExtension;
using engine::AssetFailure;
using engine::AssetStore;

namespace {

// Only a template that carries a level a player can finish is a page; one that cannot is
// refused like a file that does not parse, with a line for each fault.
bool IsPlayablePage(const AssetStore::Template& t) {
    // A missing template is refused without a log line here; Build reports it when it was the page
    // to show.
    if (!t) return false;
    const auto faults = FindLevelFaults(*t);
    for (const auto& fault : faults)
        engine::Log::Error("LevelManager: '" + t->name() +
                           "' cannot be finished: " + fault.Describe());
    return faults.empty();
}

// Session finds its parts by type, so a bare optional would be shared with any other user of that
// same type.
struct SeedSetting {
    std::optional<std::uint32_t> seed;
};

}  // namespace

// Returned by reference so that a caller can assign it. Loaders read it in Awake, so a later value
// does not reach those already awake.
std::optional<std::uint32_t>& LevelManager::defaultSeed() {
    return Session<SeedSetting>().seed;
}

void LevelManager::Awake() {
    if (const auto& seed = defaultSeed()) random_.seed(*seed);
    DataManager::OnDataLoaded().AddListener(*this, [] { FlowHooks::Get().musicStart.Invoke(); });
}

void LevelManager::Start() {
    // The handler captures nothing, so it does not depend on this component staying alive.
    AssetStore::Global().SetFailureHandler([](AssetFailure kind, const std::string& message) {
        if (kind != AssetFailure::InvalidKey) engine::Log::Error(message);
    });
}

void LevelManager::OnEnable() {
    BusHandlers().Register(*this);
}

void LevelManager::OnDisable() {
    BusHandlers().Remove(*this);
}

const BusHandlerTable<LevelManager>& LevelManager::BusHandlers() {
    // OnEnable and OnDisable both use this table, so a row added here is registered and removed
    // together.
    static const BusHandlerTable<LevelManager> table{
        {EventID::Replay, &LevelManager::ReplayHandler},
        {EventID::InitLevel, &LevelManager::InitLevelHandler},
        {EventID::SelectMultipleItem, &LevelManager::SelectMultipleItemHandler},
        {EventID::SelectMultipleItemDone, &LevelManager::SelectMultipleItemDoneHandler},
    };
    return table;
}

void LevelManager::InitLevelHandler(const EventParam&) {
    bus::PostEvent(*this, EventID::ShowSplash, 1.0f);
    FlowHooks::Get().musicResume.Invoke();
    auto stage = DataManager::Instance()->CurrentStage();
    const std::string name = stage && stage->name ? *stage->name : std::string();
    engine::Log::Info("INIT " + name);
    // Raised before either path below, so a load still in flight cannot build its page on top of a
    // preloaded one.
    ++loadGeneration_;
    loadingName_ = name;
    auto& store = AssetStore::Global();
    // When both members hold the same template it is kept, because nextLevel may be about to
    // supply the new page.
    if (currentLevel && currentLevel != nextLevel) store.Release(currentLevel);
    currentLevel.reset();
    if (auto* parent = levelTransform.Get()) {
        ObjectPool::RemovePoolsUnder(*parent);
        // Loops over a snapshot so that destroying a child cannot upset the iteration. Everything
        // under the parent goes.
        for (auto& child : parent->ChildrenSnapshot()) engine::Destroy(child.get());
    }
    // A preload counts only if its name matches the entry now wanted; otherwise it is released and
    // the right one is loaded.
    if (nextLevel && nextLevel->name() == name) {
        currentLevel = std::move(nextLevel);
        nextLevel.reset();
        Build();
        return;
    }
    if (nextLevel) store.Release(nextLevel);
    nextLevel.reset();
    Load(name);
}

void LevelManager::Load(const std::string& address) {
    engine::Ref<LevelManager> self(this);
    // The callback keeps its own copy to compare later. After two quick InitLevels the first load
    // holds 1 while the member is 2, so its template is released and only the second builds.
    const unsigned generation = loadGeneration_;
    bool started =
        AssetStore::Global().LoadTemplate(address, [self, generation](AssetStore::Template t) {
            LevelManager* lm = self.Get();
            if (!lm || generation != lm->loadGeneration_) {
                if (t) AssetStore::Global().Release(t);
                return;
            }
            if (IsPlayablePage(t))
                lm->currentLevel = std::move(t);
            else if (t)
                AssetStore::Global().Release(t);
            // Runs for a refused or missing template too: currentLevel is then still empty, and
            // Build reports the failure.
            lm->Build();
        });
    if (!started) engine::Log::Error("oh noes we had a problem: the asset store is not running");
}

void LevelManager::Build() {
    if (!currentLevel) {
        engine::Log::Error("LevelManager: no page for '" + loadingName_ + "'");
        bus::PostEvent(*this, EventID::LevelLoadFailed);
        return;
    }
    engine::GameObject& page = engine::Instantiate(*currentLevel, levelTransform.Get());
    page.name(currentLevel->name());
    AfterBuild();
}

void LevelManager::AfterBuild() {
    FlowHooks::Get().levelStarted.Invoke();
    engine::Ref<LevelManager> self(this);
    TimerManager::DelayCall(1, [self] {
        LevelManager* lm = self.Get();
        // Existing rather than Instance, so a late call does not create a DataManager just to
        // check the catalogue.
        DataManager* data = DataManager::Existing();
        if (!lm || !data) return;
        auto current = data->CurrentStage();
        auto& catalogue = data->stagesAsset;
        // With 10 entries, index 9 extends the list and index 8 does not. The entry is read when
        // the call runs, not when the page was built.
        if (current && current->index + 1 >= static_cast<std::int32_t>(catalogue.list.size()))
            catalogue.ExtendUnlimited(lm->random_);
    });
}

// A win has already moved the current entry forward, so replay steps back: after winning 4 with 5
// next, it returns from 5 to 4. With no previous entry, the current one is loaded again.
void LevelManager::ReplayHandler(const EventParam&) {
    DataManager* data = DataManager::Instance();
    if (auto current = data->CurrentStage())
        if (auto previous = data->stagesAsset.GetCurrent(current->index - 1))
            data->CurrentStage(previous);
    // Going through the bus also lets GameCoreManager restart its timer and clear isWin.
    bus::PostEvent(*this, EventID::InitLevel);
}

void LevelManager::PreloadLevel() {
    DataManager* data = DataManager::Instance();
    auto current = data->CurrentStage();
    auto& catalogue = data->stagesAsset;
    // The last entry has nothing after it to preload: with 10 entries, index 9 returns here.
    if (!current || current->index + 1 >= static_cast<std::int32_t>(catalogue.list.size())) return;
    auto following = catalogue.StageStatus(current->index + 1);
    if (!following || !following->name) return;
    engine::Ref<LevelManager> self(this);
    AssetStore::Global().LoadTemplate(*following->name, [self](AssetStore::Template t) {
        if (LevelManager* lm = self.Get(); lm && IsPlayablePage(t)) lm->nextLevel = std::move(t);
    });
}

void LevelManager::SelectMultipleItemHandler(const EventParam& p) {
    // AsItemList is null for any other kind of argument, so only a post that carries a list turns
    // the drawing off.
    if (p.AsItemList()) FlowHooks::Get().cutLineDrawing.Invoke(false);
}

void LevelManager::SelectMultipleItemDoneHandler(const EventParam& p) {
    // Only a single chosen item of the SLICE kind turns drawing on; other arguments give a null
    // item and are ignored.
    if (ItemInfo* info = p.AsItem(); info && info->stepType == StepType::SLICE)
        FlowHooks::Get().cutLineDrawing.Invoke(true);
}

}  // namespace game
