// What a step's confirm and a win cost the frame they happen on, with 10,000 and 100,000
// unlocked levels in the catalogue: the save is handed to the writer, which encodes and
// writes it on its own thread, done with one save before the next comes, as steps are
// seconds apart. Speed to hold: at most 4 ms at both sizes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ThrowAwayDataFolder.h"
#include "engine/EngineComponents.h"
#include "engine/io/DataWriter.h"
#include "engine/loop/Engine.h"
#include "game/GameSetup.h"
#include "game/data/DataManager.h"
#include "game/events/EventDispatcher.h"
#include "game/flow/GameCoreManager.h"

namespace {

namespace fs = std::filesystem;

// A world with the data and the flow, on a throw-away data folder, whose writer drops
// what it is given so that only the frame's own work is timed.
struct SaveWorld {
    bench::ThrowAwayDataFolder data{"pagecraft_save_frame_bench"};
    std::unique_ptr<engine::DataWriter> previousWriter;
    std::unique_ptr<engine::Engine> engine;
    game::DataManager* manager = nullptr;
    engine::GameObject* flow = nullptr;

    explicit SaveWorld(int levels) {
        previousWriter = engine::DataWriter::ExchangeGlobal(
            std::make_unique<engine::DataWriter>(engine::DataWriter::Options{
                .write = [](const fs::path&, std::string_view) { return std::string(); }}));
        engine::RegisterEngineComponents();
        engine = std::make_unique<engine::Engine>();
        game::SetUpGame();
        manager = game::DataManager::Instance();
        manager->Load();
        Fill(levels);
        flow = &engine::GameObject::Create("flow");
        flow->AddComponent<game::GameCoreManager>();
        engine->Step(1.f / 60);
    }
    ~SaveWorld() {
        engine.reset();
        engine::DataWriter::ExchangeGlobal(std::move(previousWriter));
    }

    // `levels` unlocked levels, every tenth with six stored steps; the last one current.
    void Fill(int levels) {
        auto& list = manager->stagesAsset.list;
        list.clear();
        for (int i = 0; i < levels; ++i) {
            auto e = std::make_shared<game::StageData>();
            e->index = i;
            e->level = i + 1;
            e->name = e->id = "Level_" + std::to_string(i + 1);
            e->idThumb = "thumb_" + std::to_string(i % 120 + 1);
            e->background = "paper_cream";
            e->isUnlocked = true;
            if (i % 10 == 0) {
                e->saveStep.emplace();
                for (int k = 0; k < 6; ++k)
                    e->saveStep->push_back(
                        {k, game::Step::STICKER,
                         std::vector<game::ItemInfoSave>(8, {"sticker", true, k})});
            }
            list.push_back(std::move(e));
        }
        manager->CurrentStage(list.back());
    }
};

void StepConfirmSave(benchmark::State& state) {
    SaveWorld world(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::DataWriter::Global().Flush();
        state.ResumeTiming();
        world.manager->SaveStep(step % 6, game::Step::STICKER,
                                std::vector<game::ItemInfoSave>(8, {"sticker", true, step}));
        ++step;
    }
}
BENCHMARK(StepConfirmSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void WinSave(benchmark::State& state) {
    SaveWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.manager->CurrentStage(world.manager->stagesAsset.list.back());
        game::EventDispatcher::Instance()->PostEvent(game::EventID::WinLevel);
        state.PauseTiming();
        world.flow->GetComponent<game::GameCoreManager>()->isWin = false;
        engine::DataWriter::Global().Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(WinSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
