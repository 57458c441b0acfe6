#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/Reader.h"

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
};

// What a save file may name: its records, their enumerations and their lists.
const engine::nrbf::ReadOptions& SaveReadOptions();

}  // namespace game::save_schema
