// The save file of a long-running player: 10,000 unlocked levels, every tenth left
// unfinished with six saved steps of eight choices. Both directions include the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/AtomicFile.h"
#include "game/data/SaveFileCodec.h"

namespace {

game::GameData LongSave() {
    game::GameData g;
    for (int i = 0; i < 10000; ++i) {
        game::StageData s;
        s.name = s.id = "Level_" + std::to_string(i % 120 + 1);
        s.idThumb = "thumb_" + std::to_string(i % 120 + 1);
        s.index = i;
        s.level = i + 1;
        s.background = "paper_cream";
        s.isUnlocked = true;
        s.isSelected = i == 9999;
        s.successCount = i % 4;
        if (i % 10 == 0) {
            s.saveStep.emplace();
            for (int k = 0; k < 6; ++k) {
                game::StageStepData step{k, game::Step::STICKER, std::vector<game::ItemInfoSave>{}};
                for (int n = 0; n < 8; ++n)
                    step.itemInfos->push_back({"sticker_" + std::to_string(n), n % 3 != 0, n});
                s.saveStep->push_back(std::move(step));
            }
        }
        g.stages->push_back(std::move(s));
    }
    return g;
}

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() /
           ("pagecraft-bench-" + std::to_string(getpid()) + ".gd");
}

void SaveEncodeAndWrite(benchmark::State& state) {
    game::GameData data = LongSave();
    auto path = BenchFile();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes = game::SaveFileCodec::Encode(data);
        size = bytes.size();
        if (!engine::WriteFileAtomically(path, bytes)) state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(size);
    std::filesystem::remove(path);
}
BENCHMARK(SaveEncodeAndWrite)->Unit(benchmark::kMillisecond);

void SaveReadAndDecode(benchmark::State& state) {
    auto path = BenchFile();
    engine::WriteFileAtomically(path, game::SaveFileCodec::Encode(LongSave()));
    for (auto _ : state) {
        auto bytes = engine::ReadWholeFile(path);
        auto data = bytes ? game::SaveFileCodec::Decode(*bytes)
                          : engine::Result<game::GameData>(engine::Error{"unreadable"});
        if (!data) state.SkipWithError(data.error().c_str());
        benchmark::DoNotOptimize(data);
    }
    std::filesystem::remove(path);
}
BENCHMARK(SaveReadAndDecode)->Unit(benchmark::kMillisecond);

}  // namespace
