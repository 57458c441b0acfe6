#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/UnlockType.h"

namespace game {

// The base record of catalogue entries. Texts may be absent (null in the save file).
struct SaveData {
    std::optional<std::string> name;
    std::optional<std::string> id;
    std::optional<std::string> idThumb;
    std::int32_t index = 0;
    std::optional<std::string> description;
    UnlockType unlockType = UnlockType::Star;
    std::int32_t unlockPrice = 1;
    bool isUnlocked = false;
    bool isSelected = false;
    std::int32_t count = 0;
    std::int32_t countHit = 0;
    std::int32_t unlockPay = 0;

    // The saved members in the file's order. This one list drives the save's layout, its
    // writer, both its readers and its JSON form; `visit(name, member)` sees each.
    template <class Self, class Visit>
    static void Members(Self& s, Visit&& visit) {
        visit("name", s.name);
        visit("id", s.id);
        visit("idThumb", s.idThumb);
        visit("index", s.index);
        visit("description", s.description);
        visit("unlockType", s.unlockType);
        visit("unlockPrice", s.unlockPrice);
        visit("isUnlocked", s.isUnlocked);
        visit("isSelected", s.isSelected);
        visit("count", s.count);
        visit("countHit", s.countHit);
        visit("unlockPay", s.unlockPay);
    }

    bool operator==(const SaveData&) const = default;
};

}  // namespace game
