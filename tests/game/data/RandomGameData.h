/*
 * Builds repeatable pseudo-random saves for the codec tests. One generator, seeded by the caller,
 * feeds every choice, so adding, dropping or moving a draw changes the values that follow it for
 * the same seed.
 */
#pragma once
#include <random>
#include <string>

#include "game/data/GameData.h"

namespace game::testing {

// A GameData with every member exercised: null and empty texts, texts in several
// scripts, null and empty lists, enumeration values in and out of their named set.
inline GameData RandomGameData(std::uint32_t seed, int stages) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Covers the whole 32-bit range, negative numbers included.
    auto any = [&] { return static_cast<std::int32_t>(rng()); };
    const char* words[] = {"Level_", "Tom's Diary", "ngày", "日記", "дневник",
                           "",       "a\"b\\c\n",   "🌸"};
    auto text = [&]() -> std::optional<std::string> {
        if (pick(6) == 0) return std::nullopt;
        // Word and number are joined, so "Level_" and 42 give "Level_42", and the empty word
        // leaves the digits alone.
        return std::string(words[pick(8)]) + std::to_string(pick(100000));
    };
    GameData g;
    if (pick(4) == 0) g.user.reset();
    g.typeMap = any();
    g.isSetupRemoteConfig = pick(2) == 0;
    for (int i = 0; i < stages; ++i) {
        StageData s;
        s.level = any();
        s.successCount = pick(100);
        s.background = text();
        s.name = text();
        // About a third of the levels reuse their name as id, which gives the encoder equal texts
        // to share.
        s.id = pick(3) == 0 ? s.name : text();
        s.idThumb = text();
        s.index = i;
        s.description = text();
        s.unlockType = static_cast<UnlockType>(pick(7) == 0 ? 9999 : pick(6));
        s.unlockPrice = any();
        s.isUnlocked = pick(2) == 0;
        s.isSelected = pick(2) == 0;
        s.count = any();
        s.countHit = any();
        s.unlockPay = any();
        // One level in three keeps the saveStep it was created with; the others get a list of 0 to
        // 5 steps.
        if (pick(3) != 0) {
            s.saveStep.emplace();
            for (int k = pick(6); k > 0; --k) {
                StageStepData st;
                st.index = any();
                // Gives values from -1 to 17.
                st.step = static_cast<Step>(pick(19) - 1);
                if (pick(8) == 0) {
                    st.itemInfos.reset();
                } else {
                    // Adds 0 to 11 items, relying on a new StageStepData to start with a list in
                    // place.
                    for (int n = pick(12); n > 0; --n)
                        st.itemInfos->push_back(ItemInfoSave{text(), pick(2) == 0, any()});
                }
                s.saveStep->push_back(std::move(st));
            }
        }
        g.stages->push_back(std::move(s));
    }
    return g;
}

}  // namespace game::testing
