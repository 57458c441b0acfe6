// The writing half of SaveFileCodec: GameData straight to the bytes of a message of the
// save's layouts, walked in the order the generic writer walks a document of them (the
// root, then each referenced record in the order it was first met), so the file is the
// same without building the document.
#include <array>
#include <bit>
#include <cassert>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/nrbf/MessageWriter.h"
#include "engine/nrbf/StringIds.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"
#include "game/data/SavedList.h"

namespace game {

namespace nrbf = engine::nrbf;
using namespace save_schema;

namespace {

// A list record and the array record of its items, both referring to the list's vector.
template <class T>
struct ListOf {
    const std::vector<T>* items;
};
template <class T>
struct ItemsOf {
    const std::vector<T>* items;
};

// A record referred to but not yet written.
using Pending =
    std::variant<const UserData*, ListOf<StageData>, ItemsOf<StageData>, const StageData*,
                 ListOf<StageStepData>, ItemsOf<StageStepData>, const StageStepData*,
                 ListOf<ItemInfoSave>, ItemsOf<ItemInfoSave>, const ItemInfoSave*>;

// The element types of the lists' item arrays.
struct ItemTypes {
    nrbf::MemberType stage = SaveClassType(kStageData);
    nrbf::MemberType step = SaveClassType(kStageStepData);
    nrbf::MemberType info = SaveClassType(kItemInfoSave);

    static const ItemTypes& Get() {
        static const ItemTypes types;
        return types;
    }
    template <class T>
    const nrbf::MemberType& Of() const {
        if constexpr (std::is_same_v<T, StageData>)
            return stage;
        else if constexpr (std::is_same_v<T, StageStepData>)
            return step;
        else if constexpr (std::is_same_v<T, ItemInfoSave>)
            return info;
        else
            static_assert(!sizeof(T), "not a record of the save");
    }
};

// How much a save holds, counted ahead so that nothing grows while it is written.
struct Contents {
    std::size_t records = 0;
    std::size_t texts = 0;
    std::size_t bytes = 0;  // about what the message takes, a little over

    template <class R>
    void Count(const R& r) {
        ++records;
        bytes += kRecordBytes;
        R::Members(r, [&](const char*, const auto& member) {
            using V = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<V, std::int32_t>) {
                bytes += 4;
            } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
                texts += member.has_value();
                bytes += member ? kTextBytes + member->size() : 1;
            } else if constexpr (SavedList<V>::value) {
                bytes += kReferenceBytes;
                if (!member) return;
                records += 2;
                bytes += kListBytes;
                for (const auto& x : *member) Count(x);
            } else if constexpr (std::is_enum_v<V>) {
                bytes += kEnumBytes;
            } else {
                bytes += kReferenceBytes;  // booleans take one byte, UserData five
            }
        });
    }

    // A record by layout id and the reference to it; a text's record with a short length;
    // a list's record and its array's; an enumeration written in place.
    static constexpr std::size_t kRecordBytes = 14;
    static constexpr std::size_t kReferenceBytes = 5;
    static constexpr std::size_t kTextBytes = 7;
    static constexpr std::size_t kListBytes = 64;
    static constexpr std::size_t kEnumBytes = 13;
};

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

class Encoder {
public:
    explicit Encoder(const Contents& contents)
        : out_(contents.bytes + kLayoutBytes), strings_(contents.texts) {
        pending_.reserve(contents.records);
    }

    std::string Run(const GameData& g) {
        std::int32_t root = out_.NewId();
        out_.Header(root);
        Write(root, &g);
        // Records are written in the order they were first referred to. The records to
        // come are fetched from memory ahead of the one being written, and the texts of
        // the nearer ones looked up ahead in the string table, so that many trips to
        // memory are under way at once.
        for (std::size_t next = 0; next < pending_.size(); ++next) {
            if (next + kFetchAhead < pending_.size()) Fetch(pending_[next + kFetchAhead].record);
            for (; prepared_ < pending_.size() && prepared_ <= next + kLookAhead; ++prepared_)
                Prepare(pending_[prepared_].record);
            auto [id, record] = pending_[next];
            std::visit([&, id = id](auto r) { Write(id, r); }, record);
        }
        return out_.Finish();
    }

private:
    // The layouts written in full once, with the library's name.
    static constexpr std::size_t kLayoutBytes = 4096;
    // How many records ahead their texts are keyed and their places in the string table
    // fetched, and how many ahead the records themselves.
    static constexpr std::size_t kLookAhead = 8;
    static constexpr std::size_t kFetchAhead = 2 * kLookAhead;
    // Room for the keys of the records prepared ahead, five texts at most in each.
    static constexpr std::size_t kKeys = 64;
    static_assert(kKeys >= (kLookAhead + 1) * 5 && std::has_single_bit(kKeys));

    void Fetch(const Pending& record) const {
        std::visit(Overload{[]<class R>(const R* r) {
                                for (std::size_t at = 0; at < sizeof(R); at += 64)
                                    __builtin_prefetch(reinterpret_cast<const char*>(r) + at);
                            },
                            [](const auto& list) { __builtin_prefetch(list.items); }},
                   record);
    }
    // Keys the texts of a record about to be written, in the order Write meets them.
    void Prepare(const Pending& record) {
        std::visit(Overload{[&]<class R>(const R* r) {
                                R::Members(*r, [&](const char*, const auto& member) {
                                    using V = std::decay_t<decltype(member)>;
                                    if constexpr (std::is_same_v<V, std::optional<std::string>>)
                                        if (member) PushKey(*member);
                                });
                            },
                            [](const auto&) {}},
                   record);
    }
    void PushKey(std::string_view text) {
        assert(keysIn_ - keysOut_ < kKeys);
        nrbf::StringIds::Key& key = keys_[keysIn_++ % kKeys];
        key = nrbf::StringIds::KeyOf(text);
        strings_.Prefetch(key);
    }
    const SaveLayouts& L() const { return layouts_; }

    void Refer(Pending record) {
        std::int32_t id = out_.NewId();
        out_.Reference(id);
        pending_.push_back({id, record});
    }
    template <class T>
    void Refer(const std::optional<std::vector<T>>& list) {
        if (list)
            Refer(ListOf<T>{&*list});
        else
            out_.Null();
    }

    // Equal texts share one string record, as interned strings do in .NET: a level's
    // name and id, a step's choice names from level to level.
    void Text(const std::optional<std::string>& text) {
        if (!text) return out_.Null();
        std::int32_t& id = strings_.Slot(*text, keys_[keysOut_++ % kKeys]);
        if (id != 0) return out_.Reference(id);
        id = out_.NewId();
        out_.String(id, *text);
    }

    template <class V>
    void Member(const V& v) {
        if constexpr (std::is_same_v<V, std::int32_t>) {
            out_.Int(v);
        } else if constexpr (std::is_same_v<V, bool>) {
            out_.Bool(v);
        } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            Text(v);
        } else if constexpr (SavedList<V>::value) {
            Refer(v);
        } else if constexpr (std::is_enum_v<V>) {
            // Enumerations are value types, written in place.
            out_.Class(out_.NewId(), *L().Of<V>());
            out_.Int(static_cast<std::int32_t>(v));
        } else {
            static_assert(std::is_same_v<V, std::optional<UserData>>);
            if (v)
                Refer(&*v);
            else
                out_.Null();
        }
    }

    // In the order of the layout's members.
    template <class R>
    void Write(std::int32_t id, const R* r) {
        out_.Class(id, *L().Of<R>());
        R::Members(*r, [&](const char*, const auto& member) { Member(member); });
    }

    template <class T>
    void List(std::int32_t id, const Layout& layout, const std::vector<T>& items) {
        out_.Class(id, *layout);
        Refer(ItemsOf<T>{&items});
        auto size = static_cast<std::int32_t>(items.size());
        out_.Int(size);  // _size
        out_.Int(size);  // _version
    }
    template <class T>
    void Items(std::int32_t id, const nrbf::MemberType& type, const std::vector<T>& items) {
        out_.Array(id, type, static_cast<std::int32_t>(items.size()));
        for (const T& x : items) Refer(&x);
    }

    template <class T>
    void Write(std::int32_t id, ListOf<T> l) {
        List(id, L().ListOf<T>(), *l.items);
    }
    template <class T>
    void Write(std::int32_t id, ItemsOf<T> a) {
        Items(id, itemTypes_.Of<T>(), *a.items);
    }

    struct Scheduled {
        std::int32_t id;
        Pending record;
    };

    const SaveLayouts& layouts_ = SaveLayouts::Get();
    const ItemTypes& itemTypes_ = ItemTypes::Get();
    nrbf::MessageWriter out_;
    std::vector<Scheduled> pending_;
    // Views into the GameData, which outlives the encoder.
    nrbf::StringIds strings_;
    std::size_t prepared_ = 0;  // records in pending_ whose texts are keyed
    // The keys of the texts prepared and not yet written, in the order they are met.
    std::array<nrbf::StringIds::Key, kKeys> keys_;
    std::size_t keysIn_ = 0, keysOut_ = 0;
};

}  // namespace

std::string SaveFileCodec::Encode(const GameData& data) {
    Contents contents;
    contents.Count(data);
    return Encoder(contents).Run(data);
}

}  // namespace game
