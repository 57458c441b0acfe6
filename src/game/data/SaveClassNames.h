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
constexpr SaveClass kClassOf = SaveClass::Other;
template <>
constexpr SaveClass kClassOf<GameData> = SaveClass::GameData;
template <>
constexpr SaveClass kClassOf<UserData> = SaveClass::UserData;
template <>
constexpr SaveClass kClassOf<StageData> = SaveClass::StageData;
template <>
constexpr SaveClass kClassOf<StageStepData> = SaveClass::StageStepData;
template <>
constexpr SaveClass kClassOf<ItemInfoSave> = SaveClass::ItemInfoSave;
template <>
constexpr SaveClass kClassOf<UnlockType> = SaveClass::UnlockType;
template <>
constexpr SaveClass kClassOf<Step> = SaveClass::Step;
template <class E>
constexpr SaveClass kListOf = SaveClass::Other;
template <>
constexpr SaveClass kListOf<StageData> = SaveClass::StageList;
template <>
constexpr SaveClass kListOf<StageStepData> = SaveClass::StepList;
template <>
constexpr SaveClass kListOf<ItemInfoSave> = SaveClass::InfoList;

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
