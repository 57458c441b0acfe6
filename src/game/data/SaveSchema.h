#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/Reader.h"
#include "game/data/GameData.h"

namespace game::save_schema {

// Type names of the save's records, as the file carries them.
inline constexpr std::string_view kGameData = "GameData";
inline constexpr std::string_view kUserData = "UserData";
inline constexpr std::string_view kStageData = "StageData";
inline constexpr std::string_view kStageStepData = "StageStepData";
inline constexpr std::string_view kItemInfoSave = "ItemInfoSave";
inline constexpr std::string_view kUnlockType = "UnlockType";
inline constexpr std::string_view kStep = "Step";
inline constexpr std::string_view kEnumValue = "value__";

// The type name a record or enumeration carries in the file.
template <class T>
inline constexpr std::string_view kTypeName = {};
template <>
inline constexpr std::string_view kTypeName<GameData> = kGameData;
template <>
inline constexpr std::string_view kTypeName<UserData> = kUserData;
template <>
inline constexpr std::string_view kTypeName<StageData> = kStageData;
template <>
inline constexpr std::string_view kTypeName<StageStepData> = kStageStepData;
template <>
inline constexpr std::string_view kTypeName<ItemInfoSave> = kItemInfoSave;
template <>
inline constexpr std::string_view kTypeName<UnlockType> = kUnlockType;
template <>
inline constexpr std::string_view kTypeName<Step> = kStep;

// "System.Collections.Generic.List`1[[element, library]]"; without library when empty.
std::string ListName(std::string_view element, std::string_view library);

// A member type naming one of the save's classes in the save's library.
engine::nrbf::MemberType SaveClassType(std::string_view name);

using Layout = std::shared_ptr<const engine::nrbf::ClassLayout>;

// The layouts the game writes, built once: every instance shares them, so the writer
// emits each full class record once and refers to it afterwards.
struct SaveLayouts {
    Layout game, user, stage, step, info, unlockType, stepType, stageList, stepList, infoList;

    static const SaveLayouts& Get();

    // The layout of a record or enumeration, or of the list of a record with `ListOf`.
    template <class T>
    const Layout& Of() const {
        if constexpr (std::is_same_v<T, GameData>)
            return game;
        else if constexpr (std::is_same_v<T, UserData>)
            return user;
        else if constexpr (std::is_same_v<T, StageData>)
            return stage;
        else if constexpr (std::is_same_v<T, StageStepData>)
            return step;
        else if constexpr (std::is_same_v<T, ItemInfoSave>)
            return info;
        else if constexpr (std::is_same_v<T, UnlockType>)
            return unlockType;
        else if constexpr (std::is_same_v<T, Step>)
            return stepType;
        else
            static_assert(!sizeof(T), "not a record of the save");
    }
    template <class T>
    const Layout& ListOf() const {
        if constexpr (std::is_same_v<T, StageData>)
            return stageList;
        else if constexpr (std::is_same_v<T, StageStepData>)
            return stepList;
        else if constexpr (std::is_same_v<T, ItemInfoSave>)
            return infoList;
        else
            static_assert(!sizeof(T), "not a record of the save");
    }
};

// What a save file may name: its records, their enumerations and their lists.
const engine::nrbf::ReadOptions& SaveReadOptions();

}  // namespace game::save_schema
