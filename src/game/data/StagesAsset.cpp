#include "game/data/StagesAsset.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Slices.h"

namespace game {

namespace {
// Random picks that keep landing on a page already reused since the last round; past
// this many the last pick is taken, so a crowded catalogue can never hang the game.
constexpr int kMaxPicks = 64;
// A pass over the whole catalogue (the save's copy, the look for the next level): at most
// this many slices side by side, each of at least this many entries (a few thousand are
// read in well under a millisecond on one thread). The copy waits on memory more than on
// the processor, so every core that can take a slice helps.
constexpr std::size_t kSlices = 16;
constexpr std::size_t kSliceSize = 8192;

// What the save file keeps.
bool IsSaved(const StageData& entry) {
    return entry.isUnlocked;
}
}  // namespace

StagesAsset::Entry StagesAsset::GetNext(std::int32_t index) const {
    // The last level of a long catalogue has no next one, which only a read of every entry
    // tells: each slice looks for its own first one.
    const std::size_t slices = engine::SliceCount(list.size(), kSlices, kSliceSize);
    std::vector<std::size_t> firsts(slices, list.size());
    engine::RunSlices(slices, [&](std::size_t s) {
        const auto [begin, end] = engine::SliceRange(s, slices, list.size());
        for (std::size_t i = begin; i < end; ++i)
            if (list[i]->index > index) {
                firsts[s] = i;
                return;
            }
    });
    const std::size_t first = *std::min_element(firsts.begin(), firsts.end());
    return first < list.size() ? list[first] : nullptr;
}

StagesAsset::Entry StagesAsset::StageSelect(std::int32_t index) {
    if (Entry e = GetCurrent(index)) Current(e);
    return Current();
}

StagesAsset::Entry StagesAsset::StageStatus(std::int32_t index) const {
    if (Entry e = GetCurrent(index)) return e;
    return list.empty() ? nullptr : list.front();
}

StagesAsset::Entry StagesAsset::MaxStageUnlock() {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->isUnlocked) return *it;
    return Current();
}

StagesAsset::Entry StagesAsset::FindStage(const std::string& name, std::int32_t indexMin,
                                          std::int32_t indexMax) const {
    return FirstWhere([&](const StageData& e) {
        return e.name == name && e.index >= indexMin && e.index <= indexMax;
    });
}

std::vector<StagesAsset::Entry> StagesAsset::stageSaveList() const {
    std::vector<Entry> out;
    for (const Entry& e : list)
        if (IsSaved(*e)) out.push_back(e);
    return out;
}

void StagesAsset::CopySaveListInto(std::vector<StageData>& copy) const {
    // Each slice finds its saved entries; once all have, the copy takes its new length and
    // each slice brings its places in it up to date, reading entries still in its cache.
    const std::size_t slices = engine::SliceCount(list.size(), kSlices, kSliceSize);
    std::vector<std::vector<const StageData*>> found(slices);
    engine::RunSlices(slices, [&](std::size_t s) {
        const auto [begin, end] = engine::SliceRange(s, slices, list.size());
        found[s].reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i)
            if (IsSaved(*list[i])) found[s].push_back(list[i].get());
    });
    std::vector<std::size_t> starts(slices + 1, 0);
    for (std::size_t s = 0; s < slices; ++s) starts[s + 1] = starts[s] + found[s].size();
    copy.resize(starts[slices]);
    engine::RunSlices(slices, [&](std::size_t s) {
        StageData* to = copy.data() + starts[s];
        for (const StageData* entry : found[s]) {
            if (!(*to == *entry)) *to = *entry;  // reading is cheaper than copying
            ++to;
        }
    });
}

void StagesAsset::LoadLevelFromData(const StageData& stage) {
    if (Entry e = FirstWhere([&stage](const StageData& s) { return s.level == stage.level; }))
        MergeInto(*e, stage);
}

void StagesAsset::LoadLevelsFromData(const std::vector<StageData>& saved) {
    AddSavedLevelsBeyond(saved);
    std::unordered_map<std::int32_t, Entry> byLevel;
    for (const Entry& e : list) byLevel.try_emplace(e->level, e);  // the first one counts
    for (const StageData& stage : saved)
        if (stage.isUnlocked)
            if (auto it = byLevel.find(stage.level); it != byLevel.end())
                MergeInto(*it->second, stage);
}

void StagesAsset::MergeInto(StageData& entry, const StageData& stage) {
    entry.isUnlocked = true;
    entry.isSelected = stage.isSelected;
    entry.successCount = stage.successCount;
    entry.background = stage.background;
    entry.saveStep = stage.saveStep;
    if (entry.isSelected) StageSelect(entry.index);
}

void StagesAsset::AddSavedLevelsBeyond(const std::vector<StageData>& saved) {
    std::int32_t lastLevel = 0;
    for (const Entry& e : list) lastLevel = std::max(lastLevel, e->level);
    std::vector<const StageData*> beyond;
    for (const StageData& s : saved)
        if (s.isUnlocked && s.level > lastLevel && s.name && !s.name->empty()) beyond.push_back(&s);
    std::stable_sort(beyond.begin(), beyond.end(),
                     [](const StageData* a, const StageData* b) { return a->level < b->level; });
    for (const StageData* s : beyond) {
        if (s->level <= lastLevel) continue;  // the same level saved twice: the first counts
        auto e = std::make_shared<StageData>();
        e->name = s->name;
        e->id = s->id;
        e->index = static_cast<std::int32_t>(list.size());
        e->level = lastLevel = s->level;
        list.push_back(std::move(e));
    }
}

StagesAsset::Entry StagesAsset::ExtendUnlimited(std::mt19937& random) {
    const Entry cur = Current();
    if (!cur) return nullptr;
    const auto n = static_cast<std::int32_t>(list.size());
    const std::int32_t c = cur->index;
    const std::int32_t low = ((c + 1 - n) / n) * n;  // cuts toward zero, as the rule wants
    const std::int32_t high = low + n;
    std::uniform_int_distribution<std::int32_t> pick(low, high - 1);
    Entry picked;
    for (int tries = 0; tries < kMaxPicks; ++tries) {
        picked = StageStatus(pick(random));
        // The round so far, never empty: at least the entry just played is not repeated.
        if (!FindStage(picked->name.value_or(""), std::min(high, c), c)) break;
    }
    auto e = std::make_shared<StageData>();
    e->name = e->id = picked->name;
    e->index = c + 1;
    e->level = c + 2;
    list.push_back(e);
    return e;
}

void StagesAsset::AddLevel(std::int32_t maxLevel) {
    for (auto a = static_cast<std::int32_t>(list.size()) + 1; a <= maxLevel; ++a) {
        auto e = std::make_shared<StageData>();
        e->name = e->id = "Level_" + std::to_string(a);
        e->level = a;
        list.push_back(std::move(e));
    }
}

void StagesAsset::UpdateData(std::int32_t id, const std::string& level,
                             const std::string& background) {
    Entry e = GetCurrent(id);
    if (!e) {
        engine::Log::Info("Update Failed Level " + std::to_string(id));
        return;
    }
    e->name = e->id = level;
    e->background = background;
    e->saveStep.reset();
}

void StagesAsset::ResetData() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        StageData& e = *list[i];
        e.count = e.countHit = e.unlockPay = 0;
        e.isSelected = false;
        e.index = static_cast<std::int32_t>(i);
        e.level = static_cast<std::int32_t>(i) + 1;
        e.isUnlocked = i == 0;
        e.successCount = 0;
        e.saveStep.reset();
    }
    current.reset();
    engine::Log::Info("Reset Level ");
}

void StagesAsset::ConvertToData(const std::vector<StageData>& saveData) {
    for (const StageData& s : saveData) {
        try {
            if (Entry e = FirstWithId(s.id)) {
                e->index = s.index;
                e->unlockPay = s.unlockPay;
                e->level = s.level;
                if (s.isUnlocked) e->isUnlocked = true;
                if (s.isSelected) e->isSelected = true;
            } else {
                list.push_back(std::make_shared<StageData>(s));
            }
        } catch (const std::exception& ex) {
            engine::Log::Error("ConvertToData: " + s.id.value_or("") + " " + ex.what());
        }
    }
    UpdateIndex();
}

}  // namespace game
