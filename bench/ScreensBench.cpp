#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ThrowAwayDataFolder.h"
#include "engine/EngineComponents.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/loop/Engine.h"
#include "engine/ui/GridView.h"
#include "engine/view/SceneRenderer.h"
#include "game/GameSetup.h"
#include "game/autoplay/SceneTargets.h"
#include "game/data/DataManager.h"
#include "game/events/EventDispatcher.h"
#include "game/gameplay/steps/ItemInfo.h"
#include "game/ui/LocalizationSetup.h"
#include "game/ui/UIIngame.h"
#include "game/ui/UIListLevel.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

// The main scene, started and past its splash, on a throw-away data folder.
struct MainScene {
    bench::ThrowAwayDataFolder data{"pagecraft_screens_bench"};
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<platform::HeadlessRenderDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;
    engine::GameObject* root = nullptr;

    MainScene() {
        engine::RegisterEngineComponents();
        engine = std::make_unique<engine::Engine>();
        game::SetUpGame();
        auto tpl = engine::LoadPrefab(PAGECRAFT_SOURCE_DIR "/assets/scenes/main.json");
        if (tpl) root = &engine::Instantiate(*tpl);
        device = std::make_unique<platform::HeadlessRenderDevice>(540, 960,
                                                                  PAGECRAFT_SOURCE_DIR "/assets");
        renderer = std::make_unique<engine::SceneRenderer>(*device);
        for (int i = 0; i < 400; ++i) engine->Step(1.f / 60);
        Draw();
    }
    // One drawn frame: the interface is laid out as the player sees it.
    void Draw() { renderer->Render(engine->scene()); }
    ~MainScene() {
        renderer.reset();
        engine.reset();
    }
};

// A catalogue of `count` levels, the first one unlocked.
void FillCatalogue(int count) {
    auto& list = game::DataManager::Instance()->stagesAsset.list;
    list.clear();
    for (int i = 0; i < count; ++i) {
        auto e = std::make_shared<game::StageData>();
        e->index = i;
        e->level = i + 1;
        e->name = "Level_" + std::to_string(i % 3 + 1);
        e->isUnlocked = i == 0;
        list.push_back(e);
    }
}

// The level list of the scene, shown, over a catalogue of `count` levels; none when the
// scene has no list.
game::UIListLevel* ListOf(MainScene& s, int count) {
    auto* list = s.root ? s.root->GetComponentInChildren<game::UIListLevel>(true) : nullptr;
    if (!list || !list->levelGrid) return nullptr;
    FillCatalogue(count);
    list->gameObject().SetActive(true);
    s.Draw();
    return list;
}

// Sets the grid up with the list's own cell provider, as the list's first show does.
void SetUp(game::UIListLevel& list, int count) {
    list.levelGrid->InitGridView(count, [&list](engine::GridView& g, int item, int row, int col) {
        return list.OnGetItemByRowColumn(g, item, row, col);
    });
}

// Opening the level list on a catalogue of 10,000 levels: the grid set up with its cell
// provider and scrolled to a level in the middle.
void OpenLevelList10k(benchmark::State& state) {
    MainScene s;
    game::UIListLevel* list = ListOf(s, 10000);
    if (!list) return state.SkipWithError("no level list");
    engine::GridView& grid = *list->levelGrid;
    for (auto _ : state) {
        SetUp(*list, 10000);
        grid.MovePanelToItemIndex(5000);
    }
    state.counters["cells"] = grid.CreatedCellCount();
}
BENCHMARK(OpenLevelList10k)->Unit(benchmark::kMillisecond);

// One frame of scrolling through 10,000 levels: the content moves and the grid recycles.
void ScrollLevelList10k(benchmark::State& state) {
    MainScene s;
    game::UIListLevel* list = ListOf(s, 10000);
    if (!list) return state.SkipWithError("no level list");
    engine::GridView& grid = *list->levelGrid;
    SetUp(*list, 10000);
    auto* content = grid.gameObject().GetComponent<engine::ScrollRect>()->content.Get();
    float y = 0;
    for (auto _ : state) {
        y += 37;
        if (y > 1'000'000) y = 0;
        content->anchoredPosition.y = y;
        grid.Layout();
    }
    state.counters["cells"] = grid.CreatedCellCount();
}
BENCHMARK(ScrollLevelList10k)->Unit(benchmark::kMicrosecond);

// One engine frame of the main scene with the HUD's tray open over an empty desk.
void HudFrame(benchmark::State& state) {
    MainScene s;
    if (!s.root) return state.SkipWithError("no main scene");
    auto tray = std::make_shared<game::ItemInfoList>();
    for (int i = 0; i < 6; ++i) {
        auto info = std::make_shared<game::ItemInfo>();
        info->name = "choice_" + std::to_string(i);
        info->isFree = i % 2 == 0;
        tray->push_back(info);
    }
    game::EventDispatcher::Instance()->PostEvent(game::EventID::SelectMultipleItem, tray);
    for (int i = 0; i < 30; ++i) s.engine->Step(1.f / 60);
    for (auto _ : state) s.engine->Step(1.f / 60);
}
BENCHMARK(HudFrame)->Unit(benchmark::kMicrosecond);

// The built-in player looking for the tray cells it can tap, with a tray of N choices:
// grows with the cells in sight, not with all of them.
void TrayCellSearch(benchmark::State& state) {
    MainScene s;
    if (!s.root) return state.SkipWithError("no main scene");
    auto tray = std::make_shared<game::ItemInfoList>();
    for (int i = 0; i < state.range(0); ++i) {
        auto info = std::make_shared<game::ItemInfo>();
        info->name = "choice_" + std::to_string(i);
        info->isFree = true;
        tray->push_back(info);
    }
    game::EventDispatcher::Instance()->PostEvent(game::EventID::SelectMultipleItem, tray);
    for (int i = 0; i < 30; ++i) s.engine->Step(1.f / 60);
    s.Draw();
    game::UIIngame* hud = game::SceneTargets::Hud();
    if (!hud) return state.SkipWithError("no HUD");
    for (auto _ : state) benchmark::DoNotOptimize(game::SceneTargets::TrayCells(*hud));
}
BENCHMARK(TrayCellSearch)->Arg(100)->Arg(800)->Unit(benchmark::kMicrosecond);

// Switching the display language: every label of every screen takes its new text.
void LanguageSwitch(benchmark::State& state) {
    MainScene s;
    if (!s.root) return state.SkipWithError("no main scene");
    bool japanese = false;
    for (auto _ : state) {
        japanese = !japanese;
        game::LocalizationSetup::Choose(japanese ? "Japanese" : "Russian");
    }
}
BENCHMARK(LanguageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
