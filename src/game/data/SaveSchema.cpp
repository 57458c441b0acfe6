/*
 * Describes the save's records to the NRBF writer as class layouts, and gives the reader the names
 * it may meet. A record's layout comes from walking its own Members, so its order and types follow
 * the struct with no second table to maintain. Enumerations and lists have no Members here, so
 * their layouts are spelled out by hand. Both results are built on first use and shared from then
 * on.
 */
#include "game/data/SaveSchema.h"

#include <fmt/format.h>

#include "game/data/SaveFileCodec.h"
#include "game/data/SavedList.h"

namespace game::save_schema {

namespace nrbf = engine::nrbf;

// ListName("StageData", {}) gives "System.Collections.Generic.List`1[[StageData]]"; a library adds
// ", library" inside the inner brackets.
std::string ListName(std::string_view element, std::string_view library) {
    return library.empty()
               ? fmt::format("System.Collections.Generic.List`1[[{}]]", element)
               : fmt::format("System.Collections.Generic.List`1[[{}, {}]]", element, library);
}

nrbf::MemberType SaveClassType(std::string_view name) {
    return nrbf::MemberType::Class(std::string(name), std::string(SaveFileCodec::kLibrary));
}

namespace {

// The list itself is a system class, so the save's library appears only inside its name, beside
// the element.
nrbf::MemberType ListType(std::string_view element) {
    return nrbf::MemberType::SystemClass(ListName(element, SaveFileCodec::kLibrary));
}
const nrbf::MemberType kInt = nrbf::MemberType::Of(nrbf::PrimitiveType::Int32);
const nrbf::MemberType kBool = nrbf::MemberType::Of(nrbf::PrimitiveType::Boolean);
const nrbf::MemberType kText = nrbf::MemberType::String();

// Names and types are pushed in pairs, so the same index in both vectors means the same member.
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
// These are the private fields of a .NET List. The library stays empty because the list is a
// system class, while for "StageData" the items are typed as the save's own class "StageData[]".
Layout ListLayout(std::string_view element) {
    return MakeLayout(ListName(element, SaveFileCodec::kLibrary), {},
                      {{"_items", SaveClassType(fmt::format("{}[]", element))},
                       {"_size", kInt},
                       {"_version", kInt}});
}

// Maps a C++ member type to its file type: an optional vector of StageStepData becomes a list
// type. An unsupported type stops the build, but an enumeration or list element without a
// kTypeName specialisation compiles with an empty name, so add one with each new type.
template <class V>
nrbf::MemberType MemberTypeOf() {
    if constexpr (std::is_same_v<V, std::int32_t>)
        return kInt;
    else if constexpr (std::is_same_v<V, bool>)
        return kBool;
    else if constexpr (std::is_same_v<V, std::optional<std::string>>)
        return kText;
    else if constexpr (SavedList<V>::value)
        return ListType(kTypeName<typename SavedList<V>::Element>);
    else if constexpr (std::is_enum_v<V>)
        return SaveClassType(kTypeName<V>);
    else if constexpr (std::is_same_v<V, std::optional<UserData>>)
        return SaveClassType(kUserData);
    else
        static_assert(!sizeof(V), "a kind of member the save cannot hold");
}

template <class R>
Layout RecordLayout() {
    std::vector<std::pair<std::string, nrbf::MemberType>> members;
    // Only gives Members something to walk; the values are never used, just the types.
    const R record{};
    // Visiting order becomes layout order, so reordering a Members function changes the file.
    R::Members(record, [&](const char* name, const auto& member) {
        members.emplace_back(name, MemberTypeOf<std::decay_t<decltype(member)>>());
    });
    return SaveLayout(kTypeName<R>, std::move(members));
}

SaveLayouts Build() {
    SaveLayouts l;
    l.game = RecordLayout<GameData>();
    l.user = RecordLayout<UserData>();
    l.stage = RecordLayout<StageData>();
    l.step = RecordLayout<StageStepData>();
    l.info = RecordLayout<ItemInfoSave>();
    // An enumeration is written as a class with a single integer member, not as a bare number.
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
    // List names carry no library here, unlike those in the layouts. A new record, enumeration or
    // list needs an entry here as well as in Build.
    static const nrbf::ReadOptions options{
        {std::string(kGameData), std::string(kUserData), std::string(kStageData),
         std::string(kStageStepData), std::string(kItemInfoSave), std::string(kUnlockType),
         std::string(kStep), ListName(kStageData, {}), ListName(kStageStepData, {}),
         ListName(kItemInfoSave, {})},
        32};
    return options;
}

}  // namespace game::save_schema
