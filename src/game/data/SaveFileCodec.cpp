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

std::string ListName(std::string_view element, std::string_view library) {
    return library.empty()
               ? fmt::format("System.Collections.Generic.List`1[[{}]]", element)
               : fmt::format("System.Collections.Generic.List`1[[{}, {}]]", element, library);
}

nrbf::Member Int(std::string name, std::int32_t v) {
    return {std::move(name), nrbf::MemberType::Of(nrbf::PrimitiveType::Int32), nrbf::Primitive{v}};
}
nrbf::Member Bool(std::string name, bool v) {
    return {std::move(name), nrbf::MemberType::Of(nrbf::PrimitiveType::Boolean),
            nrbf::Primitive{v}};
}

class Encoder {
public:
    std::string Run(const GameData& data) {
        doc_.root = std::get<nrbf::ObjectRef>(Game(data));
        auto bytes = nrbf::Write(doc_);
        assert(bytes && "the save's own document is always writable");
        return bytes ? std::move(bytes.value()) : std::string();
    }

private:
    static std::string Lib() { return std::string(SaveFileCodec::kLibrary); }
    static nrbf::MemberType ClassType(std::string_view name) {
        return nrbf::MemberType::Class(std::string(name), Lib());
    }

    nrbf::ObjectRef Add(nrbf::ClassObject c) { return doc_.Add(std::move(c)); }

    nrbf::Member Text(std::string name, const std::optional<std::string>& text) {
        nrbf::Member m{std::move(name), nrbf::MemberType::String(), nrbf::Null{}};
        if (text) {
            // Equal texts share one string record, as interned strings do in .NET.
            auto [it, added] = strings_.try_emplace(*text);
            if (added) it->second = doc_.Add(*text);
            m.value = it->second;
        }
        return m;
    }

    nrbf::Member Enum(std::string name, std::string_view type, std::int32_t v) {
        nrbf::ClassObject e{std::string(type), Lib(), {Int(std::string(kEnumValue), v)}, true};
        return {std::move(name), ClassType(type), Add(std::move(e))};
    }

    template <class T, class F>
    nrbf::Member List(std::string name, std::string_view element,
                      const std::optional<std::vector<T>>& list, F&& encode) {
        nrbf::Member m{std::move(name), nrbf::MemberType::SystemClass(ListName(element, Lib())),
                       nrbf::Null{}};
        if (!list) return m;
        nrbf::ArrayObject items{ClassType(element), {}};
        items.items.reserve(list->size());
        for (const T& x : *list) items.items.push_back(encode(x));
        auto size = static_cast<std::int32_t>(list->size());
        nrbf::ClassObject c{ListName(element, Lib()), {}, {}, false};
        c.members.push_back(
            {"_items", ClassType(fmt::format("{}[]", element)), doc_.Add(std::move(items))});
        c.members.push_back(Int("_size", size));
        c.members.push_back(Int("_version", size));
        m.value = Add(std::move(c));
        return m;
    }

    nrbf::Value Info(const ItemInfoSave& info) {
        nrbf::ClassObject c{std::string(kItemInfoSave), Lib(), {}, false};
        c.members = {Text("name", info.name), Bool("isFree", info.isFree),
                     Int("index", info.index)};
        return Add(std::move(c));
    }

    nrbf::Value StepRecord(const StageStepData& step) {
        nrbf::ClassObject c{std::string(kStageStepData), Lib(), {}, false};
        c.members.push_back(Int("index", step.index));
        c.members.push_back(Enum("step", kStep, static_cast<std::int32_t>(step.step)));
        c.members.push_back(List("itemInfos", kItemInfoSave, step.itemInfos,
                                 [&](const ItemInfoSave& i) { return Info(i); }));
        return Add(std::move(c));
    }

    nrbf::Value Stage(const StageData& s) {
        nrbf::ClassObject c{std::string(kStageData), Lib(), {}, false};
        c.members.push_back(Int("level", s.level));
        c.members.push_back(Int("successCount", s.successCount));
        c.members.push_back(Text("background", s.background));
        c.members.push_back(List("saveStep", kStageStepData, s.saveStep,
                                 [&](const StageStepData& st) { return StepRecord(st); }));
        c.members.push_back(Text("name", s.name));
        c.members.push_back(Text("id", s.id));
        c.members.push_back(Text("idThumb", s.idThumb));
        c.members.push_back(Int("index", s.index));
        c.members.push_back(Text("description", s.description));
        c.members.push_back(
            Enum("unlockType", kUnlockType, static_cast<std::int32_t>(s.unlockType)));
        c.members.push_back(Int("unlockPrice", s.unlockPrice));
        c.members.push_back(Bool("isUnlocked", s.isUnlocked));
        c.members.push_back(Bool("isSelected", s.isSelected));
        c.members.push_back(Int("count", s.count));
        c.members.push_back(Int("countHit", s.countHit));
        c.members.push_back(Int("unlockPay", s.unlockPay));
        return Add(std::move(c));
    }

    nrbf::Value Game(const GameData& g) {
        nrbf::ClassObject c{std::string(kGameData), Lib(), {}, false};
        nrbf::Member user{"user", ClassType(kUserData), nrbf::Null{}};
        if (g.user) user.value = Add(nrbf::ClassObject{std::string(kUserData), Lib(), {}, false});
        c.members.push_back(std::move(user));
        c.members.push_back(
            List("stages", kStageData, g.stages, [&](const StageData& s) { return Stage(s); }));
        c.members.push_back(Int("typeMap", g.typeMap));
        c.members.push_back(Bool("isSetupRemoteConfig", g.isSetupRemoteConfig));
        return Add(std::move(c));
    }

    nrbf::Document doc_;
    std::unordered_map<std::string, nrbf::ObjectRef> strings_;
};

struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(std::string message) {
    throw DecodeError(std::move(message));
}

class Decoder {
public:
    explicit Decoder(const nrbf::Document& doc) : doc_(doc) {}

    GameData Run() {
        const nrbf::ClassObject& c = Class(nrbf::Value{doc_.root}, kGameData, "the root");
        GameData g;
        g.user.reset();
        if (NullableClass(Get(c, "user"), kUserData, "user")) g.user = UserData{};
        g.stages =
            List(c, "stages", kStageData, [&](const nrbf::ClassObject& s) { return Stage(s); });
        g.typeMap = Int(c, "typeMap");
        g.isSetupRemoteConfig = Bool(c, "isSetupRemoteConfig");
        return g;
    }

private:
    // The class a value refers to, which must have that (normalized) name.
    const nrbf::ClassObject* NullableClass(const nrbf::Value& v, std::string_view type,
                                           std::string_view where) const {
        if (std::holds_alternative<nrbf::Null>(v)) return nullptr;
        const nrbf::ClassObject* c = doc_.ClassAt(v);
        if (!c || nrbf::NormalizeTypeName(c->name) != type)
            Fail(fmt::format("{} is not a {}", where, type));
        return c;
    }
    const nrbf::ClassObject& Class(const nrbf::Value& v, std::string_view type,
                                   std::string_view where) const {
        const nrbf::ClassObject* c = NullableClass(v, type, where);
        if (!c) Fail(fmt::format("{} is null", where));
        return *c;
    }

    static const nrbf::Value& Get(const nrbf::ClassObject& c, std::string_view member) {
        const nrbf::Member* m = c.Find(member);
        if (!m) Fail(fmt::format("{} has no member '{}'", c.name, member));
        return m->value;
    }

    template <class T>
    static T PrimitiveMember(const nrbf::ClassObject& c, std::string_view member,
                             std::string_view kind) {
        const auto* p = std::get_if<nrbf::Primitive>(&Get(c, member));
        const T* v = p ? std::get_if<T>(p) : nullptr;
        if (!v) Fail(fmt::format("{}.{} is not {}", c.name, member, kind));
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
        if (!s) Fail(fmt::format("{}.{} is not a text", c.name, member));
        return *s;
    }

    std::int32_t Enum(const nrbf::ClassObject& c, std::string_view member,
                      std::string_view type) const {
        return Int(Class(Get(c, member), type, fmt::format("{}.{}", c.name, member)), kEnumValue);
    }

    template <class F>
    auto List(const nrbf::ClassObject& c, std::string_view member, std::string_view element,
              F&& decode) const
        -> std::optional<std::vector<decltype(decode(std::declval<const nrbf::ClassObject&>()))>> {
        std::string where = fmt::format("{}.{}", c.name, member);
        const nrbf::ClassObject* list = NullableClass(Get(c, member), ListName(element, {}), where);
        if (!list) return std::nullopt;
        const nrbf::ArrayObject* items = doc_.ArrayAt(Get(*list, "_items"));
        if (!items) Fail(fmt::format("{} has no items array", where));
        std::int32_t size = Int(*list, "_size");
        if (size < 0 || static_cast<std::size_t>(size) > items->items.size())
            Fail(fmt::format("{} has a bad count {}", where, size));
        std::vector<decltype(decode(std::declval<const nrbf::ClassObject&>()))> out;
        out.reserve(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i)
            out.push_back(decode(Class(items->items[static_cast<std::size_t>(i)], element,
                                       fmt::format("{}[{}]", where, i))));
        return out;
    }

    ItemInfoSave Info(const nrbf::ClassObject& c) const {
        return ItemInfoSave{Text(c, "name"), Bool(c, "isFree"), Int(c, "index")};
    }

    StageStepData StepRecord(const nrbf::ClassObject& c) const {
        StageStepData s;
        s.index = Int(c, "index");
        s.step = static_cast<Step>(Enum(c, "step", kStep));
        s.itemInfos = List(c, "itemInfos", kItemInfoSave,
                           [&](const nrbf::ClassObject& i) { return Info(i); });
        return s;
    }

    StageData Stage(const nrbf::ClassObject& c) const {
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
};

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
        return Decoder(doc.value()).Run();
    } catch (const std::exception& e) {
        return engine::Error{e.what()};
    }
}

}  // namespace game
