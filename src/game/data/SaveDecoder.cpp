// The reading half of SaveFileCodec: a document of any build's layouts to GameData.
#include <fmt/format.h>

#include <stdexcept>
#include <type_traits>
#include <unordered_map>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/TypeName.h"
#include "game/data/OwnSaveReader.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"
#include "game/data/SavedList.h"

namespace game {

namespace nrbf = engine::nrbf;
using namespace save_schema;

namespace {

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
        GameData g;
        Record(Class(nrbf::Value{doc_.root}, kGameData, [] { return std::string("the root"); }), g);
        return g;
    }

private:
    // The class a value refers to, which must have that type name once normalized.
    // `where` names the place for the error; it is only built when there is one.
    template <class W>
    const nrbf::ClassObject* NullableClass(const nrbf::Value& v, std::string_view type, W&& where) {
        if (std::holds_alternative<nrbf::Null>(v)) return nullptr;
        const nrbf::ClassObject* c = doc_.ClassAt(v);
        if (!c || NormalName(*c) != type) Fail(fmt::format("{} is not a {}", where(), type));
        return c;
    }
    template <class W>
    const nrbf::ClassObject& Class(const nrbf::Value& v, std::string_view type, W&& where) {
        const nrbf::ClassObject* c = NullableClass(v, type, where);
        if (!c) Fail(fmt::format("{} is null", where()));
        return *c;
    }

    // Normalizing once per layout keeps decoding linear in the number of records; records
    // of one class mostly come in runs, so the last answer is kept at hand.
    const std::string& NormalName(const nrbf::ClassObject& c) {
        if (c.layout.get() == lastLayout_) return *lastName_;
        auto [it, added] = normalNames_.try_emplace(c.layout.get());
        if (added) it->second = nrbf::NormalizeTypeName(c.name()).value_or(std::string());
        lastLayout_ = c.layout.get();
        lastName_ = &it->second;
        return it->second;
    }

    // A record's members, read in the one order its type asks for them. Where each sits in
    // a layout is found by name once per layout and read by position afterwards.
    class Fields {
    public:
        Fields(const nrbf::ClassObject& c, std::vector<std::size_t>& slots)
            : object(c), slots_(slots) {}

        const nrbf::Value& Get(std::string_view member) {
            if (asked_ == slots_.size())
                slots_.push_back(object.layout->IndexOf(member).value_or(kMissing));
            std::size_t i = slots_[asked_++];
            if (i >= object.values.size())
                Fail(fmt::format("{} has no member '{}'", object.name(), member));
            return object.values[i];
        }

        const nrbf::ClassObject& object;

    private:
        static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
        std::vector<std::size_t>& slots_;
        std::size_t asked_ = 0;
    };

    // Records of one class mostly come in runs, so the last layout's slots are kept at hand.
    Fields FieldsOf(const nrbf::ClassObject& c) {
        if (c.layout.get() != slotsLayout_) {
            slotsLayout_ = c.layout.get();
            slots_ = &memberSlots_[slotsLayout_];
        }
        return Fields(c, *slots_);
    }

    template <class T>
    T PrimitiveMember(Fields& f, std::string_view member, std::string_view kind) {
        const auto* p = std::get_if<nrbf::Primitive>(&f.Get(member));
        const T* v = p ? std::get_if<T>(p) : nullptr;
        if (!v) Fail(fmt::format("{}.{} is not {}", f.object.name(), member, kind));
        return *v;
    }
    std::int32_t Int(Fields& f, std::string_view member) {
        return PrimitiveMember<std::int32_t>(f, member, "a 32-bit integer");
    }
    bool Bool(Fields& f, std::string_view member) {
        return PrimitiveMember<bool>(f, member, "a boolean");
    }

    std::optional<std::string> Text(Fields& f, std::string_view member) {
        const nrbf::Value& v = f.Get(member);
        if (std::holds_alternative<nrbf::Null>(v)) return std::nullopt;
        const std::string* s = doc_.StringAt(v);
        if (!s) Fail(fmt::format("{}.{} is not a text", f.object.name(), member));
        return *s;
    }

    std::int32_t Enum(Fields& f, std::string_view member, std::string_view type) {
        Fields e = FieldsOf(Class(f.Get(member), type,
                                  [&] { return fmt::format("{}.{}", f.object.name(), member); }));
        return Int(e, kEnumValue);
    }

    // Each item is decoded in its place in the list.
    template <class E>
    void List(Fields& f, std::string_view member, std::optional<std::vector<E>>& out) {
        constexpr std::string_view element = kTypeName<E>;
        auto where = [&] { return fmt::format("{}.{}", f.object.name(), member); };
        out.reset();
        const nrbf::ClassObject* list = NullableClass(f.Get(member), ListName(element, {}), where);
        if (!list) return;
        Fields l = FieldsOf(*list);
        const nrbf::ArrayObject* items = doc_.ArrayAt(l.Get("_items"));
        if (!items) Fail(fmt::format("{} has no items array", where()));
        std::int32_t size = Int(l, "_size");
        if (size < 0 || static_cast<std::size_t>(size) > items->items.size())
            Fail(fmt::format("{} has a bad count {}", where(), size));
        std::vector<E>& decoded = out.emplace();
        decoded.reserve(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i)
            Record(
                Class(items->items[i], element, [&] { return fmt::format("{}[{}]", where(), i); }),
                decoded.emplace_back());
    }

    template <class R, class V>
    void Member(Fields& f, const char* member, V& out) {
        if constexpr (std::is_same_v<V, std::int32_t>) {
            out = Int(f, member);
        } else if constexpr (std::is_same_v<V, bool>) {
            out = Bool(f, member);
        } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            out = Text(f, member);
        } else if constexpr (SavedList<V>::value) {
            List(f, member, out);
        } else if constexpr (std::is_enum_v<V>) {
            out = static_cast<V>(Enum(f, member, kTypeName<V>));
        } else {
            static_assert(std::is_same_v<V, std::optional<UserData>>);
            out.reset();
            if (NullableClass(f.Get(member), kUserData,
                              [&] { return fmt::format("{}.{}", kTypeName<R>, member); }))
                out = UserData{};
        }
    }

    template <class R>
    void Record(const nrbf::ClassObject& c, R& r) {
        Fields f = FieldsOf(c);
        R::Members(r, [&](const char* member, auto& out) { Member<R>(f, member, out); });
    }

    const nrbf::Document& doc_;
    std::unordered_map<const nrbf::ClassLayout*, std::string> normalNames_;
    const nrbf::ClassLayout* lastLayout_ = nullptr;
    const std::string* lastName_ = nullptr;
    // Per layout, the position of each member in the order they are asked for.
    std::unordered_map<const nrbf::ClassLayout*, std::vector<std::size_t>> memberSlots_;
    const nrbf::ClassLayout* slotsLayout_ = nullptr;
    std::vector<std::size_t>* slots_ = nullptr;
};

}  // namespace

engine::Result<GameData> SaveFileCodec::Decode(std::string_view bytes) {
    if (auto own = ReadOwnSave(bytes)) return std::move(*own);
    auto doc = nrbf::Read(bytes, SaveReadOptions());
    if (!doc) return engine::Error{doc.error()};
    try {
        return Decoder(doc.value()).Run();
    } catch (const std::exception& e) {
        return engine::Error{e.what()};
    }
}

}  // namespace game
