/*
 * Converts a GameData to an NRBF byte stream and back. Going out, Encoder walks the data from the
 * root, adds each nested object to one nrbf::Document before the object that refers to it, and
 * nrbf::Write turns the document into bytes. Coming in, nrbf::Read parses the bytes and Decoder
 * follows references from the root, checking an object's type name before reading its members.
 * Encoding is positional, so values must follow the member order in SaveLayouts, while decoding
 * finds members by name. A decoding fault is thrown and becomes an engine::Error at the entry
 * point.
 */
#include "game/data/SaveFileCodec.h"

#include <fmt/format.h>

#include <cassert>
#include <stdexcept>
#include <unordered_map>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/TypeName.h"
#include "engine/nrbf/Writer.h"

namespace game {

namespace nrbf = engine::nrbf;

namespace {

constexpr std::string_view kGameData = "GameData";
constexpr std::string_view kUserData = "UserData";
constexpr std::string_view kStageData = "StageData";
constexpr std::string_view kStageStepData = "StageStepData";
constexpr std::string_view kItemInfoSave = "ItemInfoSave";
constexpr std::string_view kUnlockType = "UnlockType";
constexpr std::string_view kStep = "Step";
constexpr std::string_view kEnumValue = "value__";

// With a library the element name is assembly-qualified, as written to the file. With an empty one
// the result is List`1[[StageData]] after the namespace, the form the decoder compares normalized
// names with.
std::string ListName(std::string_view element, std::string_view library) {
    return library.empty()
               ? fmt::format("System.Collections.Generic.List`1[[{}]]", element)
               : fmt::format("System.Collections.Generic.List`1[[{}, {}]]", element, library);
}

using Layout = std::shared_ptr<const nrbf::ClassLayout>;

nrbf::MemberType ClassType(std::string_view name) {
    return nrbf::MemberType::Class(std::string(name), std::string(SaveFileCodec::kLibrary));
}
nrbf::MemberType ListType(std::string_view element) {
    return nrbf::MemberType::SystemClass(ListName(element, SaveFileCodec::kLibrary));
}
const nrbf::MemberType kInt = nrbf::MemberType::Of(nrbf::PrimitiveType::Int32);
const nrbf::MemberType kBool = nrbf::MemberType::Of(nrbf::PrimitiveType::Boolean);
const nrbf::MemberType kText = nrbf::MemberType::String();

// Splits the pairs into two parallel vectors: memberNames[i] and memberTypes[i] describe the same
// member, and the encoder's values[i] fills it.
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
// The list itself gets an empty library because it is a system class; the game's library appears
// only inside its name and on the `_items` type, for example StageData[].
Layout ListLayout(std::string_view element) {
    return MakeLayout(
        ListName(element, SaveFileCodec::kLibrary), {},
        {{"_items", ClassType(fmt::format("{}[]", element))}, {"_size", kInt}, {"_version", kInt}});
}

// The layouts the game writes, built once: every instance shares them, so the writer
// emits each full class record once and refers to it afterwards.
struct SaveLayouts {
    // Encoder::Game passes its values in this order, so a member added or moved here must be added
    // or moved there too.
    Layout game = SaveLayout(kGameData, {{"user", ClassType(kUserData)},
                                         {"stages", ListType(kStageData)},
                                         {"typeMap", kInt},
                                         {"isSetupRemoteConfig", kBool}});
    Layout user = SaveLayout(kUserData, {});
    Layout stage = SaveLayout(kStageData, {{"level", kInt},
                                           {"successCount", kInt},
                                           {"background", kText},
                                           {"saveStep", ListType(kStageStepData)},
                                           {"name", kText},
                                           {"id", kText},
                                           {"idThumb", kText},
                                           {"index", kInt},
                                           {"description", kText},
                                           {"unlockType", ClassType(kUnlockType)},
                                           {"unlockPrice", kInt},
                                           {"isUnlocked", kBool},
                                           {"isSelected", kBool},
                                           {"count", kInt},
                                           {"countHit", kInt},
                                           {"unlockPay", kInt}});
    Layout step = SaveLayout(
        kStageStepData,
        {{"index", kInt}, {"step", ClassType(kStep)}, {"itemInfos", ListType(kItemInfoSave)}});
    Layout info = SaveLayout(kItemInfoSave, {{"name", kText}, {"isFree", kBool}, {"index", kInt}});
    // An enumeration is a class with the single member value__, which holds its number.
    Layout unlockType = SaveLayout(kUnlockType, {{std::string(kEnumValue), kInt}});
    Layout stepType = SaveLayout(kStep, {{std::string(kEnumValue), kInt}});
    Layout stageList = ListLayout(kStageData);
    Layout stepList = ListLayout(kStageStepData);
    Layout infoList = ListLayout(kItemInfoSave);

    static const SaveLayouts& Get() {
        static const SaveLayouts layouts;
        return layouts;
    }
};

nrbf::Value Int(std::int32_t v) {
    return nrbf::Primitive{v};
}
nrbf::Value Bool(bool v) {
    return nrbf::Primitive{v};
}

// Serves one save: doc_ and strings_ only grow, so a second Run would add to the objects of the
// first.
class Encoder {
public:
    std::string Run(const GameData& data) {
        // Makes room ahead by a rough eight per stage: 100 stages reserve 800. A null list
        // reserves nothing.
        if (data.stages) doc_.Reserve(data.stages->size() * 8);
        // Game ends in Add, which returns a reference to the object just added, so std::get finds
        // an ObjectRef here and not a Null.
        doc_.root = std::get<nrbf::ObjectRef>(Game(data));
        auto bytes = nrbf::Write(doc_);
        assert(bytes && "the save's own document is always writable");
        // Where assertions are compiled out, a failed write reaches the caller as an empty string.
        return bytes ? std::move(bytes.value()) : std::string();
    }

private:
    // The values are matched to the layout by position alone, so their number and order must be
    // those of its members. `valueType` is set for enumerations only.
    nrbf::Value Add(const Layout& layout, std::vector<nrbf::Value> values, bool valueType = false) {
        return doc_.Add(nrbf::ClassObject{layout, std::move(values), valueType});
    }

    nrbf::Value Text(const std::optional<std::string>& text) {
        // A missing text becomes Null, while a present but empty one gets a string record, so the
        // two stay distinct when read back.
        if (!text) return nrbf::Null{};
        // Equal texts share one string record, as interned strings do in .NET.
        auto [it, added] = strings_.try_emplace(*text);
        // Only the first use of a text adds a record. Two stages with the same background both
        // refer to the one made for the first.
        if (added) it->second = doc_.Add(*text);
        return it->second;
    }

    // Unlike texts, equal enumeration values are not shared: each call adds an object of its own.
    nrbf::Value Enum(const Layout& layout, std::int32_t v) { return Add(layout, {Int(v)}, true); }

    template <class T, class F>
    nrbf::Value List(const Layout& layout, std::string_view element,
                     const std::optional<std::vector<T>>& list, F&& encode) {
        // A null list is written as Null; an empty one still gets a list object with a zero-length
        // array, so decoding can tell them apart.
        if (!list) return nrbf::Null{};
        nrbf::ArrayObject items{ClassType(element), {}};
        items.items.reserve(list->size());
        // `encode` adds the item, with everything nested in it, to the document and returns the
        // reference that is stored in the array.
        for (const T& x : *list) items.items.push_back(encode(x));
        auto size = static_cast<std::int32_t>(list->size());
        // The array has no spare slots, so its length equals `_size`. The count also fills
        // `_version`: three items give 3 and 3.
        return Add(layout, {doc_.Add(std::move(items)), Int(size), Int(size)});
    }

    nrbf::Value Info(const ItemInfoSave& i) {
        return Add(L().info, {Text(i.name), Bool(i.isFree), Int(i.index)});
    }

    nrbf::Value StepRecord(const StageStepData& s) {
        return Add(L().step, {Int(s.index), Enum(L().stepType, static_cast<std::int32_t>(s.step)),
                              List(L().infoList, kItemInfoSave, s.itemInfos,
                                   [&](const ItemInfoSave& i) { return Info(i); })});
    }

    nrbf::Value Stage(const StageData& s) {
        // In the order of the layout's members.
        std::vector<nrbf::Value> v;
        // Sixteen is the number of members in the stage layout; the pushes below must add up to
        // the same.
        v.reserve(16);
        v.push_back(Int(s.level));
        v.push_back(Int(s.successCount));
        v.push_back(Text(s.background));
        v.push_back(List(L().stepList, kStageStepData, s.saveStep,
                         [&](const StageStepData& st) { return StepRecord(st); }));
        v.push_back(Text(s.name));
        v.push_back(Text(s.id));
        v.push_back(Text(s.idThumb));
        v.push_back(Int(s.index));
        v.push_back(Text(s.description));
        v.push_back(Enum(L().unlockType, static_cast<std::int32_t>(s.unlockType)));
        v.push_back(Int(s.unlockPrice));
        v.push_back(Bool(s.isUnlocked));
        v.push_back(Bool(s.isSelected));
        v.push_back(Int(s.count));
        v.push_back(Int(s.countHit));
        v.push_back(Int(s.unlockPay));
        return Add(L().stage, std::move(v));
    }

    nrbf::Value Game(const GameData& g) {
        // The user layout has no members, so the file records only whether a user is present.
        nrbf::Value user = g.user ? Add(L().user, {}) : nrbf::Value(nrbf::Null{});
        nrbf::Value stages =
            List(L().stageList, kStageData, g.stages, [&](const StageData& s) { return Stage(s); });
        return Add(L().game, {user, stages, Int(g.typeMap), Bool(g.isSetupRemoteConfig)});
    }

    static const SaveLayouts& L() { return SaveLayouts::Get(); }

    nrbf::Document doc_;
    // From a text to the reference of its record, kept for the whole run so that sharing spans all
    // stages, steps and items.
    std::unordered_map<std::string, nrbf::ObjectRef> strings_;
};

// Derives from std::runtime_error so that the handler in Decode catches it and uses its message as
// the error text.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(std::string message) {
    throw DecodeError(std::move(message));
}

// Keeps a reference to the document, which must outlive it, and throws on the first fault, so a
// partly filled GameData is never returned.
class Decoder {
public:
    explicit Decoder(const nrbf::Document& doc) : doc_(doc) {}

    GameData Run() {
        // The root goes through the same type and null checks as any member.
        const nrbf::ClassObject& c =
            Class(nrbf::Value{doc_.root}, kGameData, [] { return std::string("the root"); });
        GameData g;
        // Clears whatever a default GameData holds, so a null user in the file comes back as no
        // user.
        g.user.reset();
        if (NullableClass(Get(c, "user"), kUserData, [] { return std::string("GameData.user"); }))
            g.user = UserData{};
        g.stages =
            List(c, "stages", kStageData, [&](const nrbf::ClassObject& s) { return Stage(s); });
        g.typeMap = Int(c, "typeMap");
        g.isSetupRemoteConfig = Bool(c, "isSetupRemoteConfig");
        return g;
    }

private:
    // The class a value refers to, which must have that type name once normalized.
    // `where` names the place for the error; it is only built when there is one.
    template <class W>
    const nrbf::ClassObject* NullableClass(const nrbf::Value& v, std::string_view type, W&& where) {
        // Null is a valid answer here and is told by nullptr; callers that need an object use
        // Class, which fails on it.
        if (std::holds_alternative<nrbf::Null>(v)) return nullptr;
        const nrbf::ClassObject* c = doc_.ClassAt(v);
        // The null test must come first, since NormalName reads the object's layout.
        if (!c || NormalName(*c) != type) Fail(fmt::format("{} is not a {}", where(), type));
        return c;
    }
    template <class W>
    const nrbf::ClassObject& Class(const nrbf::Value& v, std::string_view type, W&& where) {
        // `where` is passed without being forwarded because the null error below may still need to
        // call it.
        const nrbf::ClassObject* c = NullableClass(v, type, where);
        if (!c) Fail(fmt::format("{} is null", where()));
        return *c;
    }

    // Normalizing once per layout keeps decoding linear in the number of records.
    const std::string& NormalName(const nrbf::ClassObject& c) {
        auto [it, added] = normalNames_.try_emplace(c.layout.get());
        // A name that cannot be normalized is kept as an empty text, which equals none of the type
        // names asked for, so the type check fails.
        if (added) it->second = nrbf::NormalizeTypeName(c.name()).value_or(std::string());
        return it->second;
    }

    static const nrbf::Value& Get(const nrbf::ClassObject& c, std::string_view member) {
        const nrbf::Value* v = c.Find(member);
        if (!v) Fail(fmt::format("{} has no member '{}'", c.name(), member));
        return *v;
    }

    // Takes two steps: the value must be a primitive, and that primitive must hold exactly T.
    // Nothing is converted, so a boolean where an integer belongs is an error.
    template <class T>
    static T PrimitiveMember(const nrbf::ClassObject& c, std::string_view member,
                             std::string_view kind) {
        const auto* p = std::get_if<nrbf::Primitive>(&Get(c, member));
        const T* v = p ? std::get_if<T>(p) : nullptr;
        if (!v) Fail(fmt::format("{}.{} is not {}", c.name(), member, kind));
        return *v;
    }
    static std::int32_t Int(const nrbf::ClassObject& c, std::string_view member) {
        return PrimitiveMember<std::int32_t>(c, member, "a 32-bit integer");
    }
    static bool Bool(const nrbf::ClassObject& c, std::string_view member) {
        return PrimitiveMember<bool>(c, member, "a boolean");
    }

    std::optional<std::string> Text(const nrbf::ClassObject& c, std::string_view member) const {
        const nrbf::Value& v = Get(c, member);
        if (std::holds_alternative<nrbf::Null>(v)) return std::nullopt;
        const std::string* s = doc_.StringAt(v);
        if (!s) Fail(fmt::format("{}.{} is not a text", c.name(), member));
        return *s;
    }

    // The enumeration's object may not be null, and its number is read from value__, mirroring
    // Encoder::Enum.
    std::int32_t Enum(const nrbf::ClassObject& c, std::string_view member, std::string_view type) {
        return Int(
            Class(Get(c, member), type, [&] { return fmt::format("{}.{}", c.name(), member); }),
            kEnumValue);
    }

    template <class F>
    auto List(const nrbf::ClassObject& c, std::string_view member, std::string_view element,
              F&& decode)
        -> std::optional<std::vector<decltype(decode(std::declval<const nrbf::ClassObject&>()))>> {
        auto where = [&] { return fmt::format("{}.{}", c.name(), member); };
        // The empty library gives the bare list name, since the file's own name is compared only
        // after normalizing.
        const nrbf::ClassObject* list = NullableClass(Get(c, member), ListName(element, {}), where);
        if (!list) return std::nullopt;
        const nrbf::ArrayObject* items = doc_.ArrayAt(Get(*list, "_items"));
        if (!items) Fail(fmt::format("{} has no items array", where()));
        std::int32_t size = Int(*list, "_size");
        // The sign is tested before the cast, which would turn -1 into a huge count. A `_size`
        // below the array length is accepted: with 3 of 4 slots used, the fourth is never looked
        // at.
        if (size < 0 || static_cast<std::size_t>(size) > items->items.size())
            Fail(fmt::format("{} has a bad count {}", where(), size));
        std::vector<decltype(decode(std::declval<const nrbf::ClassObject&>()))> out;
        out.reserve(static_cast<std::size_t>(size));
        // Within the count an item must not be null, as Class refuses it. The error names its
        // place, such as GameData.stages[2].
        for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i)
            out.push_back(decode(Class(items->items[i], element,
                                       [&] { return fmt::format("{}[{}]", where(), i); })));
        return out;
    }

    ItemInfoSave Info(const nrbf::ClassObject& c) const {
        return ItemInfoSave{Text(c, "name"), Bool(c, "isFree"), Int(c, "index")};
    }

    StageStepData StepRecord(const nrbf::ClassObject& c) {
        StageStepData s;
        s.index = Int(c, "index");
        s.step = static_cast<Step>(Enum(c, "step", kStep));
        s.itemInfos = List(c, "itemInfos", kItemInfoSave,
                           [&](const nrbf::ClassObject& i) { return Info(i); });
        return s;
    }

    // Members are fetched by name, so the order of these lines is free, unlike in Encoder::Stage.
    StageData Stage(const nrbf::ClassObject& c) {
        StageData s;
        s.level = Int(c, "level");
        s.successCount = Int(c, "successCount");
        s.background = Text(c, "background");
        s.saveStep = List(c, "saveStep", kStageStepData,
                          [&](const nrbf::ClassObject& st) { return StepRecord(st); });
        s.name = Text(c, "name");
        s.id = Text(c, "id");
        s.idThumb = Text(c, "idThumb");
        s.index = Int(c, "index");
        s.description = Text(c, "description");
        s.unlockType = static_cast<UnlockType>(Enum(c, "unlockType", kUnlockType));
        s.unlockPrice = Int(c, "unlockPrice");
        s.isUnlocked = Bool(c, "isUnlocked");
        s.isSelected = Bool(c, "isSelected");
        s.count = Int(c, "count");
        s.countHit = Int(c, "countHit");
        s.unlockPay = Int(c, "unlockPay");
        return s;
    }

    const nrbf::Document& doc_;
    // Keyed by the layout's address, which stays valid because the document holds the layouts.
    std::unordered_map<const nrbf::ClassLayout*, std::string> normalNames_;
};

// The type names handed to the reader, in the library-free form Decoder also compares with. A new
// saved class or list has to be named here as well.
const nrbf::ReadOptions& SaveReadOptions() {
    static const nrbf::ReadOptions options{
        {std::string(kGameData), std::string(kUserData), std::string(kStageData),
         std::string(kStageStepData), std::string(kItemInfoSave), std::string(kUnlockType),
         std::string(kStep), ListName(kStageData, {}), ListName(kStageStepData, {}),
         ListName(kItemInfoSave, {})},
        32};
    return options;
}

}  // namespace

std::string SaveFileCodec::Encode(const GameData& data) {
    return Encoder().Run(data);
}

engine::Result<GameData> SaveFileCodec::Decode(std::string_view bytes) {
    auto doc = nrbf::Read(bytes, SaveReadOptions());
    if (!doc) return engine::Error{doc.error()};
    try {
        // The result owns copies of its texts and lists, so it does not depend on the document,
        // which ends with this function.
        return Decoder(doc.value()).Run();
    } catch (const std::exception& e) {
        // Catching std::exception also covers library failures during decoding, such as running
        // out of memory.
        return engine::Error{e.what()};
    }
}

}  // namespace game
