// The start of a long-running player: 10,000 saved levels, all but the first three past
// the shipped catalogue, merged into a fresh three-level catalogue; and the save list.
#include <benchmark/benchmark.h>

#include "game/data/StagesAsset.h"

namespace {

// Index counts from 0 and level from 1, a pairing that LongProgress repeats for its saved entries.
game::StagesAsset Shipped() {
    game::StagesAsset a;
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_shared<game::StageData>();
        e->name = e->id = "Level_" + std::to_string(i + 1);
        e->index = i;
        e->level = i + 1;
        a.list.push_back(e);
    }
    return a;
}

// Names cycle through the three shipped ones while index and level keep rising: entry 3 is Level_1
// again, at level 4. Only the last entry is selected, so the current stage lies far beyond the
// shipped list.
std::vector<game::StageData> LongProgress() {
    std::vector<game::StageData> saved;
    for (int i = 0; i < 10000; ++i) {
        game::StageData s;
        s.name = s.id = "Level_" + std::to_string(i % 3 + 1);
        s.index = i;
        s.level = i + 1;
        s.isUnlocked = true;
        s.isSelected = i == 9999;
        s.successCount = 1;
        saved.push_back(std::move(s));
    }
    return saved;
}

void MergeTenThousandStages(benchmark::State& state) {
    const auto saved = LongProgress();
    for (auto _ : state) {
        // Merging changes the catalogue, so each iteration starts from a new one; building its
        // three entries is part of the time.
        game::StagesAsset a = Shipped();
        a.LoadLevelsFromData(saved);
        benchmark::DoNotOptimize(a.Current());
    }
}
BENCHMARK(MergeTenThousandStages)->Unit(benchmark::kMillisecond);

// The merge happens once before the loop, so only producing the save list is timed.
void SaveListOfTenThousand(benchmark::State& state) {
    game::StagesAsset a = Shipped();
    const auto saved = LongProgress();
    a.LoadLevelsFromData(saved);
    for (auto _ : state) benchmark::DoNotOptimize(a.stageSaveList());
}
BENCHMARK(SaveListOfTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
