#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/SaveData.h"
#include "game/data/UnlockType.h"
#include "game/events/LazySingleton.h"

namespace game {

// A catalogue of entries in play order. The catalogue owns its entries; `current` and
// `lastCheck` only observe them.
// Everything below the "Maintenance" marker is for authoring tools; the running game
// never calls it.
template <class T>
class BaseAsset {
public:
    using Entry = std::shared_ptr<T>;

    std::vector<Entry> list;
    std::weak_ptr<T> current;
    std::weak_ptr<T> lastCheck;
    std::int32_t unlockStarBase = 1;
    double unlockStarScale = 0.5;

    // The current entry: the one set or picked before; else the last entry that is both
    // selected and unlocked; else the first entry, which becomes unlocked and selected.
    // None only for an empty catalogue.
    Entry Current() {
        Entry c = current.lock();
        if (!Named(c)) {
            c.reset();
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if ((*it)->isSelected && (*it)->isUnlocked) {
                    c = *it;
                    break;
                }
            current = c;
        }
        if (Named(c)) return c;
        c = list.empty() ? nullptr : list.front();
        current = c;
        if (c) c->isUnlocked = c->isSelected = true;
        return c;
    }

    // Makes `v` the current entry; the old one is no longer selected.
    void Current(const Entry& v) {
        Entry old = current.lock();
        if (old == v) return;
        if (old) old->isSelected = false;
        current = v;
        if (v) v->isSelected = true;
    }

    // The first entry whose `index` is `index`, or none.
    Entry GetCurrent(std::int32_t index) const {
        return FirstWhere([index](const T& e) { return e.index == index; });
    }

    // --- Maintenance ---

    // The first unlocked entry after the current one becomes current; gives Current().
    Entry Next() {
        const Entry c = Current();
        if (!c) return c;
        const std::int32_t from = c->index;
        if (Entry n = FirstWhere([from](const T& e) { return e.isUnlocked && e.index > from; }))
            Current(n);
        return Current();
    }

    // Ids from names: apostrophes dropped, spaces turned into underscores.
    void UpdateIdByName() {
        for (const Entry& e : list) {
            std::string id = e->name.value_or("");
            std::erase(id, '\'');
            std::replace(id.begin(), id.end(), ' ', '_');
            e->id = id;
            ReportIfDuplicated(*e);
        }
        engine::Log::Info("Update Id By Name");
    }

    // Positions become indices.
    void UpdateIndex() {
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->index = static_cast<std::int32_t>(i);
        for (const Entry& e : list) ReportIfDuplicated(*e);
    }

    // Sorts by index, keeping the order of equal indices.
    void OderByIndex() {
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a->index < b->index; });
        for (const Entry& e : list) ReportIfDuplicated(*e);
    }

    // Star prices growing with the position: i * round-half-even(base + scale).
    void UpdateCost() {
        engine::Log::Info("UPDATE COST " + SingletonName<T>());
        const auto step = static_cast<std::int32_t>(
            std::nearbyint(static_cast<double>(unlockStarBase) + unlockStarScale));
        for (std::size_t i = 0; i < list.size(); ++i) {
            T& e = *list[i];
            e.isUnlocked = i == 0;
            e.unlockType = UnlockType::Star;
            e.unlockPrice = static_cast<std::int32_t>(i) * step;
        }
    }

    // Unlocks everything, or locks everything when all are unlocked; the first stays open.
    void UnlockAll() {
        const bool allOpen =
            std::all_of(list.begin(), list.end(), [](const Entry& e) { return e->isUnlocked; });
        for (const Entry& e : list) e->isUnlocked = !allOpen;
        if (!list.empty()) list.front()->isUnlocked = true;
    }

    // A locked entry of `unlockType` priced at most `value`, not the one picked last time;
    // the first such, or a uniformly chosen one with `random`.
    Entry GetCanUnlock(UnlockType unlockType, std::int32_t value, bool random) {
        try {
            const Entry last = lastCheck.lock();
            std::vector<Entry> candidates;
            for (const Entry& e : list)
                if (!e->isUnlocked && e->unlockPrice <= value && e->unlockType == unlockType &&
                    (!last || e->id != last->id))
                    candidates.push_back(e);
            if (candidates.empty()) return nullptr;
            Entry pick = candidates.front();
            if (random) {
                // Outlives worlds: it holds no game state, and the catalogue is plain
                // data that works with no world running.
                static thread_local std::mt19937 rng{std::random_device{}()};
                pick = candidates[std::uniform_int_distribution<std::size_t>(
                    0, candidates.size() - 1)(rng)];
            }
            lastCheck = pick;
            return pick;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("GetCanUnlockRandom: ") + e.what());
            return nullptr;
        }
    }

    // Takes count, payments and the unlocked and selected marks from saved records by id.
    void ConvertToData(const std::vector<SaveData>& saveData) {
        for (const SaveData& s : saveData) {
            Entry e = FirstWithId(s.id);
            if (!e) continue;
            e->count = s.count;
            e->unlockPay = s.unlockPay;
            if (s.isUnlocked) e->isUnlocked = true;
            if (s.isSelected) e->isSelected = true;
        }
    }

    // The short saved form of every entry that is unlocked or was paid for.
    std::vector<SaveData> itemSaveList() const {
        std::vector<SaveData> out;
        for (const Entry& e : list)
            if (e->isUnlocked || e->unlockPay > 0) {
                SaveData s;
                s.id = e->id;
                s.isUnlocked = e->isUnlocked;
                s.isSelected = e->isSelected;
                s.count = e->count;
                s.unlockPay = e->unlockPay;
                out.push_back(std::move(s));
            }
        return out;
    }

    // Unlocked entries with a price of 0 or more.
    std::vector<Entry> unlockedList() const {
        std::vector<Entry> out;
        for (const Entry& e : list)
            if (e->isUnlocked && e->unlockPrice >= 0) out.push_back(e);
        return out;
    }

    // Kept for the authoring tool's menu; there is no log to clear.
    void ClearLog() {}

protected:
    template <class Pred>
    Entry FirstWhere(Pred&& pred) const {
        for (const Entry& e : list)
            if (pred(*e)) return e;
        return nullptr;
    }
    Entry FirstWithId(const std::optional<std::string>& id) const {
        return FirstWhere([&id](const T& e) { return e.id == id; });
    }
    // Logs "<index> <id> is Duplicated" when another entry has the same id.
    void ReportIfDuplicated(const T& e) const {
        const auto same =
            std::count_if(list.begin(), list.end(), [&e](const Entry& o) { return o->id == e.id; });
        if (same > 1)
            engine::Log::Error(std::to_string(e.index) + " " + e.id.value_or("") +
                               " is Duplicated");
    }

private:
    static bool Named(const Entry& e) { return e && e->name && !e->name->empty(); }
};

}  // namespace game
