// The writing half of SaveFileCodec: GameData straight to the bytes of a message of the
// save's layouts, in the order the generic writer walks a document of them: the root, then
// each referenced record in the order it was first met. A save is a tree of fixed depth
// (the root; its user and its levels' list; the levels; their steps; the steps' choices),
// so that order goes depth by depth: the root's user first, as the root names it first,
// then for each kind of record its lists, their item arrays and their items, each met in
// the order of the records one step up. No queue of records is kept: the lists of a depth
// are noted as the depth above is written, and their items are taken from the lists.
#include <array>
#include <cassert>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/nrbf/FirstOccurrences.h"
#include "engine/nrbf/MessageWriter.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"
#include "game/data/SavedList.h"

namespace game {

namespace nrbf = engine::nrbf;
using namespace save_schema;

namespace {

// The records kept in lists, from the root down, each by its place.
template <class T>
constexpr std::size_t ListKind() {
    if constexpr (std::is_same_v<T, StageData>)
        return 0;
    else if constexpr (std::is_same_v<T, StageStepData>)
        return 1;
    else if constexpr (std::is_same_v<T, ItemInfoSave>)
        return 2;
    else
        static_assert(!sizeof(T), "not a record kept in lists");
}
constexpr std::size_t kListKinds = 3;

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

// How much a save holds, counted ahead so that nothing grows while it is written, and
// its texts in the order they are written: the root's, then those of each kind of
// record kept in lists, from the root down. The save is walked record by record, each
// followed by the records of its lists, which meets each kind's records in the order
// they are written.
struct Contents {
    std::array<std::size_t, kListKinds> lists{};
    std::array<std::vector<std::string_view>, kListKinds + 1> texts;  // the root's first
    std::size_t bytes = 0;  // about what the message takes, a little over

    template <class R>
    void Count(const R& r) {
        bytes += kRecordBytes;
        std::vector<std::string_view>& textsOfR = texts[TextsOf<R>()];
        R::Members(r, [&](const char*, const auto& member) {
            using V = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<V, std::int32_t>) {
                bytes += 4;
            } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
                if (member) textsOfR.push_back(*member);
                bytes += member ? kTextBytes + member->size() : 1;
            } else if constexpr (SavedList<V>::value) {
                bytes += kReferenceBytes;
                if (!member) return;
                ++lists[ListKind<typename SavedList<V>::Element>()];
                bytes += kListBytes;
                for (const auto& x : *member) Count(x);
            } else if constexpr (std::is_enum_v<V>) {
                bytes += kEnumBytes;
            } else {
                // Booleans take one byte, UserData five: it has no members to walk, and
                // is written before the lists, so texts of its own would go with the root's.
                static_assert(std::is_same_v<V, bool> ||
                              std::is_same_v<V, std::optional<UserData>>);
                bytes += kReferenceBytes;
            }
        });
    }

    // All the texts, in the order they are written.
    std::vector<std::string_view> TextsInOrder() const {
        std::size_t total = 0;
        for (const auto& t : texts) total += t.size();
        std::vector<std::string_view> all;
        all.reserve(total);
        for (const auto& t : texts) all.insert(all.end(), t.begin(), t.end());
        return all;
    }

    // A record by layout id and the reference to it; a text's record with a short length;
    // a list's record and its array's; an enumeration written in place.
    static constexpr std::size_t kRecordBytes = 14;
    static constexpr std::size_t kReferenceBytes = 5;
    static constexpr std::size_t kTextBytes = 7;
    static constexpr std::size_t kListBytes = 64;
    static constexpr std::size_t kEnumBytes = 13;

private:
    template <class R>
    static constexpr std::size_t TextsOf() {
        if constexpr (std::is_same_v<R, GameData>)
            return 0;
        else
            return ListKind<R>() + 1;
    }
};

// A list referred to and not yet written: its items and the ids given out for it. Its
// array's id is given when the list is written, its items' when the array is: they take
// consecutive ids from `firstItem`.
template <class T>
struct PendingList {
    const T* items;
    std::size_t size;
    std::int32_t id;
    std::int32_t arrayId = 0;
    std::int32_t firstItem = 0;
};
template <class T>
using PendingLists = std::vector<PendingList<T>>;

// Walks the items of a depth's lists in order, one after the other.
template <class T>
class ItemCursor {
public:
    explicit ItemCursor(const PendingLists<T>& lists)
        : list_(lists.data()), last_(lists.data() + lists.size()) {
        Settle();
    }

    // The item at the cursor, or null past the last.
    const T* At() const { return at_; }
    std::int32_t Id() const { return id_; }
    // Hands the item at the cursor to `f` and moves on; past the last, does nothing.
    template <class F>
    void Take(F&& f) {
        if (!at_) return;
        f(*at_);
        Next();
    }
    void Next() {
        ++id_;
        if (++at_ == end_) {
            ++list_;
            Settle();
        }
    }

private:
    // Onto the first item of the lists from list_ on.
    void Settle() {
        while (list_ != last_ && list_->size == 0) ++list_;
        if (list_ == last_) {
            at_ = nullptr;
            return;
        }
        at_ = list_->items;
        end_ = at_ + list_->size;
        id_ = list_->firstItem;
    }

    const PendingList<T>* list_;
    const PendingList<T>* last_;
    const T* at_ = nullptr;
    const T* end_ = nullptr;
    std::int32_t id_ = 0;
};

class Encoder {
public:
    explicit Encoder(const Contents& contents)
        : out_(contents.bytes + kLayoutBytes),
          firsts_(nrbf::FirstOccurrences(contents.TextsInOrder())) {
        std::apply([&](auto&... lists) { (lists.reserve(contents.lists[KindOf(lists)]), ...); },
                   lists_);
    }

    std::string Run(const GameData& g) {
        std::int32_t root = out_.NewId();
        out_.Header(root);
        Write(root, g);
        if (user_) Write(userId_, *user_);
        Depth<StageData>();
        Depth<StageStepData>();
        Depth<ItemInfoSave>();
        return out_.Finish();
    }

private:
    // The layouts written in full once, with the library's name.
    static constexpr std::size_t kLayoutBytes = 4096;
    // How many records ahead the texts' bytes are fetched (a long text is kept apart from
    // its record), and as many again before that the record itself, so that many trips
    // to memory are under way at once.
    static constexpr std::size_t kLookAhead = 16;

    template <class T>
    static constexpr std::size_t KindOf(const PendingLists<T>&) {
        return ListKind<T>();
    }
    template <class T>
    PendingLists<T>& ListsOf() {
        return std::get<PendingLists<T>>(lists_);
    }
    const SaveLayouts& L() const { return layouts_; }

    // The lists of T met one step up, then their arrays, then their items.
    template <class T>
    void Depth() {
        PendingLists<T>& lists = ListsOf<T>();
        for (PendingList<T>& l : lists) {
            out_.Class(l.id, *L().ListOf<T>());
            l.arrayId = out_.NewId();
            out_.Reference(l.arrayId);
            auto size = static_cast<std::int32_t>(l.size);
            out_.Int(size);  // _size
            out_.Int(size);  // _version
        }
        for (PendingList<T>& l : lists) {
            out_.Array(l.arrayId, itemTypes_.Of<T>(), static_cast<std::int32_t>(l.size));
            l.firstItem = out_.NewReferences(l.size);
        }
        ItemCursor<T> records(lists), texts(lists), write(lists);
        auto fetchRecord = [](const T& r) {
            for (std::size_t at = 0; at < sizeof(T); at += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(&r) + at);
        };
        auto fetchTexts = [](const T& r) {
            EachText(r, [](const std::string& text) { __builtin_prefetch(text.data()); });
        };
        for (std::size_t i = 0; i < 2 * kLookAhead; ++i) {
            records.Take(fetchRecord);
            if (i >= kLookAhead) texts.Take(fetchTexts);
        }
        while (const T* r = write.At()) {
            records.Take(fetchRecord);
            texts.Take(fetchTexts);
            Write(write.Id(), *r);
            write.Next();
        }
    }

    // The texts of a record that are there, in the order Write meets them.
    template <class R, class F>
    static void EachText(const R& r, F&& f) {
        R::Members(r, [&](const char*, const auto& member) {
            using V = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<V, std::optional<std::string>>)
                if (member) f(*member);
        });
    }
    // Equal texts share one string record, as interned strings do in .NET: a level's
    // name and id, a step's choice names from level to level. A text's place in firsts_
    // holds where it was first met until it is written, and from then on the id it went
    // out under, which is what a later equal text finds there.
    void Text(const std::optional<std::string>& text) {
        if (!text) return out_.Null();
        assert(nextText_ < firsts_.size());
        const auto at = static_cast<std::uint32_t>(nextText_++);
        std::uint32_t& first = firsts_[at];
        if (first != at) return out_.Reference(static_cast<std::int32_t>(firsts_[first]));
        const std::int32_t id = out_.NewId();
        first = static_cast<std::uint32_t>(id);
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
            if (!v) return out_.Null();
            std::int32_t id = out_.NewId();
            out_.Reference(id);
            ListsOf<typename SavedList<V>::Element>().push_back({v->data(), v->size(), id});
        } else if constexpr (std::is_enum_v<V>) {
            // Enumerations are value types, written in place.
            out_.Class(out_.NewId(), *L().Of<V>());
            out_.Int(static_cast<std::int32_t>(v));
        } else {
            static_assert(std::is_same_v<V, std::optional<UserData>>);
            if (!v) return out_.Null();
            // The one record beside the levels' list one step from the root.
            user_ = &*v;
            userId_ = out_.NewId();
            out_.Reference(userId_);
        }
    }

    // In the order of the layout's members.
    template <class R>
    void Write(std::int32_t id, const R& r) {
        out_.Class(id, *L().Of<R>());
        R::Members(r, [&](const char*, const auto& member) { Member(member); });
    }

    const SaveLayouts& layouts_ = SaveLayouts::Get();
    const ItemTypes& itemTypes_ = ItemTypes::Get();
    nrbf::MessageWriter out_;
    const UserData* user_ = nullptr;
    std::int32_t userId_ = 0;
    std::tuple<PendingLists<StageData>, PendingLists<StageStepData>, PendingLists<ItemInfoSave>>
        lists_;
    std::vector<std::uint32_t> firsts_;
    std::size_t nextText_ = 0;
};

}  // namespace

std::string SaveFileCodec::Encode(const GameData& data) {
    Contents contents;
    contents.Count(data);
    return Encoder(contents).Run(data);
}

}  // namespace game
