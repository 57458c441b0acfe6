#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "game/data/GameData.h"

namespace game {

// The save's classes, told apart by their type names once per layout.
enum class SaveClass : std::uint8_t {
    GameData,
    UserData,
    StageData,
    StageStepData,
    ItemInfoSave,
    UnlockType,
    Step,
    StageList,
    StepList,
    InfoList,
    Other,
};

// The class a record of the save is read from.
template <class T>
inline constexpr SaveClass kClassOf = SaveClass::Other;
template <>
inline constexpr SaveClass kClassOf<GameData> = SaveClass::GameData;
template <>
inline constexpr SaveClass kClassOf<UserData> = SaveClass::UserData;
template <>
inline constexpr SaveClass kClassOf<StageData> = SaveClass::StageData;
template <>
inline constexpr SaveClass kClassOf<StageStepData> = SaveClass::StageStepData;
template <>
inline constexpr SaveClass kClassOf<ItemInfoSave> = SaveClass::ItemInfoSave;
template <>
inline constexpr SaveClass kClassOf<UnlockType> = SaveClass::UnlockType;
template <>
inline constexpr SaveClass kClassOf<Step> = SaveClass::Step;
template <class E>
inline constexpr SaveClass kListOf = SaveClass::Other;
template <>
inline constexpr SaveClass kListOf<StageData> = SaveClass::StageList;
template <>
inline constexpr SaveClass kListOf<StageStepData> = SaveClass::StepList;
template <>
inline constexpr SaveClass kListOf<ItemInfoSave> = SaveClass::InfoList;

// Which names a message may use, and which of the save's classes each is.
class SaveClassNames {
public:
    static const SaveClassNames& Get();

    // The class a type name stands for; throws nrbf::FormatError for a name off the
    // allow-list.
    SaveClass Of(std::string_view name) const;

private:
    SaveClassNames();

    std::unordered_set<std::string> allowed_;
    std::unordered_map<std::string, SaveClass> classes_;
};

}  // namespace game
