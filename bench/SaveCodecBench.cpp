// The save file of a long-running player: 10,000 unlocked levels, every tenth left
// unfinished with six saved steps of eight choices. Both directions include the file.
// Then saves of random levels as .NET's BinaryFormatter lays them out, 10,000 and 100,000
// of them. Speed to hold: decode and encode at least 100 times .NET's own on the
// 10,000-level file (scripts/bench-save.sh runs both on the file .NET writes), and the
// same time per level at 100,000 (items_per_second alike at both sizes).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <random>

#include "engine/io/AtomicFile.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/data/SaveDecoders.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"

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

// Levels of random texts (most of them distinct), two in three left unfinished with up
// to five steps of up to eleven choices.
game::GameData RandomSave(int stages) {
    std::mt19937 rng(7);
    auto pick = [&](unsigned n) { return static_cast<int>(rng() % n); };
    const char* words[] = {"Level_", "Tom's Diary", "ngày", "日記", "дневник", "", "a\"b", "🌸"};
    auto text = [&]() -> std::optional<std::string> {
        if (pick(6) == 0) return std::nullopt;
        return words[pick(8)] + std::to_string(pick(100000));
    };
    game::GameData g;
    for (int i = 0; i < stages; ++i) {
        game::StageData s;
        s.level = static_cast<std::int32_t>(rng());
        s.background = text();
        s.name = text();
        s.id = pick(3) == 0 ? s.name : text();
        s.idThumb = text();
        s.index = i;
        s.description = text();
        s.isUnlocked = pick(2) == 0;
        s.count = pick(1000);
        if (pick(3) != 0) {
            s.saveStep.emplace();
            for (int k = pick(6); k > 0; --k) {
                game::StageStepData step{k, game::Step::STICKER, std::vector<game::ItemInfoSave>{}};
                if (pick(8) == 0) step.itemInfos.reset();
                for (int n = step.itemInfos ? pick(12) : 0; n > 0; --n)
                    step.itemInfos->push_back({text(), pick(2) == 0, n});
                s.saveStep->push_back(std::move(step));
            }
        }
        g.stages->push_back(std::move(s));
    }
    return g;
}

// The same save as .NET writes it: each list's array has room past its size, filled by
// doubling, its _version counts the additions, and every empty list shares one array.
std::string AsDotNetWritesIt(const game::GameData& g) {
    namespace nrbf = engine::nrbf;
    auto doc = nrbf::Read(game::SaveFileCodec::Encode(g), game::save_schema::SaveReadOptions());
    nrbf::Document& d = doc.value();
    std::optional<nrbf::Value> emptyItems;
    for (std::uint32_t i = 0; i < d.size(); ++i) {
        auto* list = std::get_if<nrbf::ClassObject>(&d.Get(nrbf::ObjectRef{i}));
        if (!list || !list->name().starts_with("System.Collections.Generic.List`1")) continue;
        auto* items =
            std::get_if<nrbf::ArrayObject>(&d.Get(std::get<nrbf::ObjectRef>(list->values[0])));
        if (items->items.empty()) {
            if (emptyItems) list->values[0] = *emptyItems;
            emptyItems = list->values[0];
            continue;
        }
        items->items.resize(std::bit_ceil(std::max<std::size_t>(4, items->items.size())));
        list->values[2] = nrbf::Primitive{static_cast<std::int32_t>(items->items.size() * 3)};
    }
    return nrbf::Write(d).value();
}

template <class Decode>
void DecodeAsDotNetWritesIt(benchmark::State& state, Decode&& decode) {
    auto stages = static_cast<int>(state.range(0));
    std::string bytes = AsDotNetWritesIt(RandomSave(stages));
    for (auto _ : state) {
        auto data = decode(bytes);
        if (!data) state.SkipWithError("the save did not decode");
        benchmark::DoNotOptimize(data);
    }
    state.SetItemsProcessed(state.iterations() * stages);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void SaveDecodeAsDotNetWritesIt(benchmark::State& state) {
    DecodeAsDotNetWritesIt(state, game::SaveFileCodec::Decode);
}
BENCHMARK(SaveDecodeAsDotNetWritesIt)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The strict reader alone, which reads any save the quick one gives up on.
void SaveDecodeStrictlyAsDotNetWritesIt(benchmark::State& state) {
    DecodeAsDotNetWritesIt(state, game::save_decoders::DecodeStrictly);
}
BENCHMARK(SaveDecodeStrictlyAsDotNetWritesIt)->Arg(10000)->Unit(benchmark::kMillisecond);

void SaveEncodeRandom(benchmark::State& state) {
    auto stages = static_cast<int>(state.range(0));
    game::GameData data = RandomSave(stages);
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveFileCodec::Encode(data));
    state.SetItemsProcessed(state.iterations() * stages);
}
BENCHMARK(SaveEncodeRandom)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
