#include "game/data/SaveSchema.h"

#include <fmt/format.h>

#include "game/data/SaveFileCodec.h"

namespace game::save_schema {

namespace nrbf = engine::nrbf;

std::string ListName(std::string_view element, std::string_view library) {
    return library.empty()
               ? fmt::format("System.Collections.Generic.List`1[[{}]]", element)
               : fmt::format("System.Collections.Generic.List`1[[{}, {}]]", element, library);
}

nrbf::MemberType SaveClassType(std::string_view name) {
    return nrbf::MemberType::Class(std::string(name), std::string(SaveFileCodec::kLibrary));
}

namespace {

nrbf::MemberType ListType(std::string_view element) {
    return nrbf::MemberType::SystemClass(ListName(element, SaveFileCodec::kLibrary));
}
const nrbf::MemberType kInt = nrbf::MemberType::Of(nrbf::PrimitiveType::Int32);
const nrbf::MemberType kBool = nrbf::MemberType::Of(nrbf::PrimitiveType::Boolean);
const nrbf::MemberType kText = nrbf::MemberType::String();

Layout MakeLayout(std::string_view name, std::string library,
                  std::vector<std::pair<std::string, nrbf::MemberType>> members) {
    auto layout = std::make_shared<nrbf::ClassLayout>();
    layout->name = std::string(name);
    layout->library = std::move(library);
    for (auto& [memberName, type] : members) {
        layout->memberNames.push_back(std::move(memberName));
        layout->memberTypes.push_back(std::move(type));
    }
    return layout;
}
Layout SaveLayout(std::string_view name,
                  std::vector<std::pair<std::string, nrbf::MemberType>> members) {
    return MakeLayout(name, std::string(SaveFileCodec::kLibrary), std::move(members));
}
Layout ListLayout(std::string_view element) {
    return MakeLayout(ListName(element, SaveFileCodec::kLibrary), {},
                      {{"_items", SaveClassType(fmt::format("{}[]", element))},
                       {"_size", kInt},
                       {"_version", kInt}});
}

SaveLayouts Build() {
    SaveLayouts l;
    l.game = SaveLayout(kGameData, {{"user", SaveClassType(kUserData)},
                                    {"stages", ListType(kStageData)},
                                    {"typeMap", kInt},
                                    {"isSetupRemoteConfig", kBool}});
    l.user = SaveLayout(kUserData, {});
    l.stage = SaveLayout(kStageData, {{"level", kInt},
                                      {"successCount", kInt},
                                      {"background", kText},
                                      {"saveStep", ListType(kStageStepData)},
                                      {"name", kText},
                                      {"id", kText},
                                      {"idThumb", kText},
                                      {"index", kInt},
                                      {"description", kText},
                                      {"unlockType", SaveClassType(kUnlockType)},
                                      {"unlockPrice", kInt},
                                      {"isUnlocked", kBool},
                                      {"isSelected", kBool},
                                      {"count", kInt},
                                      {"countHit", kInt},
                                      {"unlockPay", kInt}});
    l.step = SaveLayout(
        kStageStepData,
        {{"index", kInt}, {"step", SaveClassType(kStep)}, {"itemInfos", ListType(kItemInfoSave)}});
    l.info = SaveLayout(kItemInfoSave, {{"name", kText}, {"isFree", kBool}, {"index", kInt}});
    l.unlockType = SaveLayout(kUnlockType, {{std::string(kEnumValue), kInt}});
    l.stepType = SaveLayout(kStep, {{std::string(kEnumValue), kInt}});
    l.stageList = ListLayout(kStageData);
    l.stepList = ListLayout(kStageStepData);
    l.infoList = ListLayout(kItemInfoSave);

    return l;
}

}  // namespace

const SaveLayouts& SaveLayouts::Get() {
    static const SaveLayouts layouts = Build();
    return layouts;
}

const nrbf::ReadOptions& SaveReadOptions() {
    static const nrbf::ReadOptions options{
        {std::string(kGameData), std::string(kUserData), std::string(kStageData),
         std::string(kStageStepData), std::string(kItemInfoSave), std::string(kUnlockType),
         std::string(kStep), ListName(kStageData, {}), ListName(kStageStepData, {}),
         ListName(kItemInfoSave, {})},
        32};
    return options;
}

}  // namespace game::save_schema
