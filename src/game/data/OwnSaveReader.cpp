#include "game/data/OwnSaveReader.h"

#include <deque>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/RecordType.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SavedList.h"

namespace game {

namespace nrbf = engine::nrbf;
using nrbf::RecordType;

namespace {

// Any departure from the game's own layout; the caller then reads the file strictly.
struct NotOwn {};

[[noreturn]] void Reject() {
    throw NotOwn{};
}

template <class T>
struct ListInto {
    std::optional<std::vector<T>>* list;
};
template <class T>
struct ItemsInto {
    std::vector<T>* items;
};
using Target = std::variant<std::monostate, ListInto<StageData>, ItemsInto<StageData>, StageData*,
                            ListInto<StageStepData>, ItemsInto<StageStepData>, StageStepData*,
                            ListInto<ItemInfoSave>, ItemsInto<ItemInfoSave>, ItemInfoSave*>;

// Reads the records in the order the encoder writes them: the root, then each record
// referred to in the order the references came. Only the values are taken; whether the
// rest is exactly the game's layout is settled afterwards by encoding the result again.
class OwnReader {
public:
    explicit OwnReader(std::string_view bytes) : in_(bytes) {}

    GameData Run() {
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) Reject();
        std::int32_t root = in_.I32();
        for (int i = 0; i < 3; ++i) in_.I32();  // header id and version: compared later
        GameData g;
        Read(root, &g);
        while (!pending_.empty()) {
            auto [id, target] = pending_.front();
            pending_.pop_front();
            std::visit([&, id = id](auto t) { Read(id, t); }, target);
        }
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::MessageEnd)) Reject();
        return g;
    }

    // Bytes copied out for repeated references to one string.
    std::uint64_t copiedText() const { return copied_; }

private:
    // Takes the next record type byte when it is that one.
    bool Is(RecordType type) {
        if (in_.Peek() != static_cast<std::uint8_t>(type)) return false;
        in_.U8();
        return true;
    }

    std::int32_t Reference() {
        if (!Is(RecordType::MemberReference)) Reject();
        return in_.I32();
    }
    void Expect(std::int32_t id, Target target) { pending_.push_back({id, target}); }

    // A class record of the given id: by reference to an earlier layout or in full.
    void ClassRecord(std::int32_t id) {
        while (Is(RecordType::BinaryLibrary)) {
            in_.I32();
            in_.String();
        }
        auto record = static_cast<RecordType>(in_.U8());
        if (in_.I32() != id) Reject();
        ClassLayout(record);
    }

    // What follows a class record's id up to its values.
    void ClassLayout(RecordType record) {
        if (record == RecordType::ClassWithId) {
            in_.I32();
            return;
        }
        if (record != RecordType::ClassWithMembersAndTypes &&
            record != RecordType::SystemClassWithMembersAndTypes)
            Reject();
        in_.String();
        std::int32_t count = in_.I32();
        in_.NeedItems(count, 2);
        for (std::int32_t i = 0; i < count; ++i) in_.String();
        std::vector<std::uint8_t> kinds(static_cast<std::size_t>(count));
        for (auto& k : kinds) k = in_.U8();
        for (std::uint8_t k : kinds) {
            auto kind = static_cast<nrbf::BinaryType>(k);
            if (kind == nrbf::BinaryType::Primitive || kind == nrbf::BinaryType::PrimitiveArray) {
                in_.U8();
            } else if (kind == nrbf::BinaryType::SystemClass) {
                in_.String();
            } else if (kind == nrbf::BinaryType::Class) {
                in_.String();
                in_.I32();
            }
        }
        if (record == RecordType::ClassWithMembersAndTypes) in_.I32();
    }

    std::optional<std::string> Text() {
        if (Is(RecordType::ObjectNull)) return std::nullopt;
        if (Is(RecordType::BinaryObjectString)) {
            std::int32_t id = in_.I32();
            auto [it, added] = strings_.try_emplace(id, in_.String());
            if (!added) Reject();
            return it->second;
        }
        auto it = strings_.find(Reference());
        if (it == strings_.end()) Reject();
        copied_ += it->second.size();
        return it->second;
    }

    template <class V>
    void Member(V& out) {
        if constexpr (std::is_same_v<V, std::int32_t>) {
            out = in_.I32();
        } else if constexpr (std::is_same_v<V, bool>) {
            out = in_.Boolean();
        } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            out = Text();
        } else if constexpr (SavedList<V>::value) {
            if (Is(RecordType::ObjectNull))
                out.reset();
            else
                Expect(Reference(), ListInto<typename SavedList<V>::Element>{&out});
        } else if constexpr (std::is_enum_v<V>) {
            // Enumerations are value types, written in place.
            auto record = static_cast<RecordType>(in_.U8());
            in_.I32();
            ClassLayout(record);
            out = static_cast<V>(in_.I32());
        } else {
            static_assert(std::is_same_v<V, std::optional<UserData>>);
            if (Is(RecordType::ObjectNull))
                out.reset();
            else
                Expect(Reference(), std::monostate{});
        }
    }

    template <class R>
    void Read(std::int32_t id, R* r) {
        ClassRecord(id);
        R::Members(*r, [&](const char*, auto& member) { Member(member); });
    }

    void Read(std::int32_t id, std::monostate) { ClassRecord(id); }

    template <class T>
    void Read(std::int32_t id, ListInto<T> l) {
        ClassRecord(id);
        l.list->emplace();
        Expect(Reference(), ItemsInto<T>{&**l.list});
        in_.I32();  // _size and _version: the array's length, compared later
        in_.I32();
    }

    template <class T>
    void Read(std::int32_t id, ItemsInto<T> a) {
        if (!Is(RecordType::BinaryArray) || in_.I32() != id) Reject();
        in_.U8();
        in_.I32();
        std::int32_t length = in_.I32();
        in_.U8();
        in_.String();
        in_.I32();
        // A reference and a record by layout id each at the least, before allocating.
        in_.NeedItems(length, 14);
        a.items->resize(static_cast<std::size_t>(length));
        for (T& x : *a.items) Expect(Reference(), &x);
    }

    struct Pending {
        std::int32_t id;
        Target target;
    };

    nrbf::ByteReader in_;
    std::deque<Pending> pending_;
    std::unordered_map<std::int32_t, std::string> strings_;
    std::uint64_t copied_ = 0;
};

}  // namespace

std::optional<GameData> ReadOwnSave(std::string_view bytes) {
    try {
        OwnReader reader(bytes);
        GameData g = reader.Run();
        // The strict reader pays repeated text from a budget of many times the file's size;
        // staying within the size itself keeps clear of it.
        if (reader.copiedText() > bytes.size()) return std::nullopt;
        // Texts were checked as UTF-8 on the way in; the rest holds when the game would
        // write exactly these bytes for what was read.
        if (SaveFileCodec::Encode(g) != bytes) return std::nullopt;
        return g;
    } catch (const NotOwn&) {
        return std::nullopt;
    } catch (const nrbf::FormatError&) {
        return std::nullopt;
    }
}

}  // namespace game
