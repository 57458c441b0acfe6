/*
 * Keeps one shared table that settles which type names a save may use and which save class each
 * stands for. The names are normalized both when the table is filled and when one is looked up, so
 * spellings that normalize alike match.
 */
#include "game/data/SaveClassNames.h"

#include <fmt/format.h>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/TypeName.h"
#include "game/data/SaveSchema.h"

namespace game {

using namespace save_schema;

const SaveClassNames& SaveClassNames::Get() {
    static const SaveClassNames names;
    return names;
}

SaveClass SaveClassNames::Of(std::string_view name) const {
    auto normal = engine::nrbf::NormalizeTypeName(name);
    // The allow-list is asked by element type name, the class map by the whole normalized name.
    if (!normal || !allowed_.contains(std::string(engine::nrbf::ElementTypeName(*normal))))
        throw engine::nrbf::FormatError(fmt::format("class '{}' is not allowed", name));
    auto it = classes_.find(*normal);
    return it == classes_.end() ? SaveClass::Other : it->second;
}

SaveClassNames::SaveClassNames() {
    // A name that does not normalize is left out, and so is not allowed.
    for (const std::string& name : SaveReadOptions().allowedClasses)
        if (auto n = engine::nrbf::NormalizeTypeName(name)) allowed_.insert(*n);
    classes_ = {{std::string(kGameData), SaveClass::GameData},
                {std::string(kUserData), SaveClass::UserData},
                {std::string(kStageData), SaveClass::StageData},
                {std::string(kStageStepData), SaveClass::StageStepData},
                {std::string(kItemInfoSave), SaveClass::ItemInfoSave},
                {std::string(kUnlockType), SaveClass::UnlockType},
                {std::string(kStep), SaveClass::Step},
                {ListName(kStageData, {}), SaveClass::StageList},
                {ListName(kStageStepData, {}), SaveClass::StepList},
                {ListName(kItemInfoSave, {}), SaveClass::InfoList}};
}

}  // namespace game
