// The writing half of SaveFileCodec: GameData straight to the bytes of a message of the
// save's layouts, in the order the generic writer walks a document of them: the root, then
// each referenced record in the order it was first met. A save is a tree of fixed depth
// (the root; its user and its levels' list; the levels; their steps; the steps' choices),
// so that order goes depth by depth: the root's user first, as the root names it first,
// then for each kind of record its lists, their item arrays and their items, each met in
// the order of the records one step up. No queue of records is kept: the lists of a depth
// are noted as the depth above is written, and their items are taken from the lists.
#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Slices.h"
#include "engine/nrbf/FirstOccurrences.h"
#include "engine/nrbf/MessageWriter.h"
#include "engine/nrbf/RecordRun.h"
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
    // Every this many records of a kind, how many texts of the kind came before: a slice
    // of them written apart starts at one of these.
    static constexpr std::size_t kMarkEvery = 256;

    std::array<std::size_t, kListKinds> lists{};
    std::array<std::size_t, kListKinds> records{};
    std::array<std::vector<std::uint32_t>, kListKinds> marks;
    std::array<std::vector<std::string_view>, kListKinds + 1> texts;  // the root's first
    std::size_t bytes = 0;  // about what the message takes, a little over

    template <class R>
    void Count(const R& r) {
        bytes += kRecordBytes;
        std::vector<std::string_view>& textsOfR = texts[TextsOf<R>()];
        if constexpr (!std::is_same_v<R, GameData>) {
            constexpr std::size_t kind = ListKind<R>();
            if (records[kind]++ % kMarkEvery == 0)
                marks[kind].push_back(static_cast<std::uint32_t>(textsOfR.size()));
        }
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

    // The index of the first text of a kind kept in lists among all the texts.
    std::size_t TextsBefore(std::size_t kind) const {
        std::size_t before = 0;
        for (std::size_t k = 0; k <= kind; ++k) before += texts[k].size();
        return before;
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
    // At the item `ordinal` places after the first.
    explicit ItemCursor(const PendingLists<T>& lists, std::size_t ordinal = 0)
        : list_(lists.data()), last_(lists.data() + lists.size()) {
        if (ordinal == 0 || list_ == last_) {
            Settle();
            return;
        }
        // The items' ids run on from list to list, so the list holding an item is the
        // last to start at or before its id.
        const auto id = static_cast<std::int32_t>(list_->firstItem + ordinal);
        list_ = std::upper_bound(
                    list_, last_, id,
                    [](std::int32_t i, const PendingList<T>& l) { return i < l.firstItem; }) -
                1;
        Settle();
        if (!at_ || id - id_ >= end_ - at_) {
            at_ = nullptr;  // past the last item
            return;
        }
        at_ += id - id_;
        id_ = id;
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

using AllLists =
    std::tuple<PendingLists<StageData>, PendingLists<StageStepData>, PendingLists<ItemInfoSave>>;

// One walk over records, by the message's own writer or by a run's measure or writer: the
// index of the next text among all the message's texts, and where the lists met are noted
// with the ids they are given (nowhere while a run measured before is written).
template <class Out>
struct Walk {
    Out& out;
    std::size_t text;
    AllLists* lists;
};

class Encoder {
public:
    explicit Encoder(const Contents& contents)
        : contents_(contents),
          out_(contents.bytes + kLayoutBytes),
          firsts_(nrbf::FirstOccurrences(contents.TextsInOrder())),
          ids_(firsts_.size()) {
        std::apply([&](auto&... lists) { (lists.reserve(contents.lists[KindOf(lists)]), ...); },
                   lists_);
    }

    std::string Run(const GameData& g) {
        Walk<nrbf::MessageWriter> walk{out_, 0, &lists_};
        std::int32_t root = out_.NewId();
        out_.Header(root);
        Write(walk, root, g);
        if (user_) Write(walk, userId_, *user_);
        Depth<StageData>(walk);
        Depth<StageStepData>(walk);
        Depth<ItemInfoSave>(walk);
        return out_.Finish();
    }

private:
    // The layouts written in full once, with the library's name.
    static constexpr std::size_t kLayoutBytes = 4096;
    // How many records ahead the texts' bytes are fetched (a long text is kept apart from
    // its record), and as many again before that the record itself, so that many trips
    // to memory are under way at once.
    static constexpr std::size_t kLookAhead = 16;
    // Each run side by side is at least this many records (a depth of 8,192, the choices
    // of some 1,000 levels, takes two), and there are at most this many runs.
    static constexpr std::size_t kSmallestRun = 4096;
    static constexpr std::size_t kMostRuns = 4;

    template <class T>
    static constexpr std::size_t KindOf(const PendingLists<T>&) {
        return ListKind<T>();
    }
    template <class T>
    PendingLists<T>& ListsOf() {
        return std::get<PendingLists<T>>(lists_);
    }
    const SaveLayouts& L() const { return layouts_; }

    // The lists of T met one step up, then their arrays, then their items: the first by
    // the message's writer, which writes the layouts they use in full, the rest in runs
    // side by side when there are many.
    template <class T>
    void Depth(Walk<nrbf::MessageWriter>& walk) {
        PendingLists<T>& lists = ListsOf<T>();
        const std::size_t count = contents_.records[ListKind<T>()];
        const std::size_t runs =
            count == 0 ? 1 : engine::SliceCount(count - 1, kMostRuns, kSmallestRun);
        if (runs > 1) engine::ExpectSlices(engine::SliceCrew::Aside);  // woken meanwhile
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
        if (count == 0) return;
        if (texts_.back().firstId != 0) texts_.push_back({walk.text, 0});
        if (runs == 1) return Items<T, true>(walk, lists, 0, count);
        Items<T, true>(walk, lists, 0, 1);
        InRuns<T>(walk, runs, count);
    }

    // A run of a depth's records written apart: its records, the index of its first text,
    // what it takes and the lists its records refer to, then its ids and its place.
    struct Apart {
        std::size_t begin = 0, end = 0;
        std::size_t text = 0;
        nrbf::RecordSizes sizes;
        AllLists lists;
        std::int32_t firstId = 0;
        char* place = nullptr;
    };

    // The records of T after the first, cut into `runs` runs at the marks Contents took,
    // measured side by side, given their ids and places in order, then written side by
    // side.
    template <class T>
    void InRuns(Walk<nrbf::MessageWriter>& walk, std::size_t runs, std::size_t count) {
        constexpr std::size_t kind = ListKind<T>();
        const std::vector<std::uint32_t>& marks = contents_.marks[kind];
        std::array<Apart, kMostRuns> run;
        for (std::size_t r = 0; r < runs; ++r) {
            const auto [first, last] = engine::SliceRange(r, runs, marks.size());
            run[r].begin = r == 0 ? 1 : std::min(count, first * Contents::kMarkEvery);
            run[r].end = std::min(count, last * Contents::kMarkEvery);
            // A run is at least kSmallestRun records, so every one starts at a mark.
            assert(first < marks.size());
            run[r].text = r == 0 ? walk.text : contents_.TextsBefore(kind) + marks[first];
        }
        const PendingLists<T>& lists = ListsOf<T>();
        engine::RunSlices(
            runs,
            [&](std::size_t r) {
                Walk<nrbf::RecordSizes> measure{run[r].sizes, run[r].text, &run[r].lists};
                Items<T, false>(measure, lists, run[r].begin, run[r].end);
            },
            engine::SliceCrew::Aside);
        std::size_t ids = 0, bytes = 0;
        for (std::size_t r = 0; r < runs; ++r)
            ids += run[r].sizes.ids(), bytes += run[r].sizes.bytes();
        std::int32_t nextId = out_.NewIds(ids);
        char* place = out_.Skip(bytes);
        for (std::size_t r = 0; r < runs; ++r) {
            run[r].firstId = nextId;
            run[r].place = place;
            nextId += static_cast<std::int32_t>(run[r].sizes.ids());
            place += run[r].sizes.bytes();
            texts_.push_back({run[r].text, run[r].firstId});
            std::apply([&](auto&... theirs) { (Append(theirs, run[r].firstId), ...); },
                       run[r].lists);
        }
        engine::RunSlices(
            runs,
            [&](std::size_t r) {
                nrbf::RecordRun out(out_, run[r].place, run[r].firstId);
                Walk<nrbf::RecordRun> write{out, run[r].text, nullptr};
                Items<T, true>(write, lists, run[r].begin, run[r].end);
                assert(out.end() == run[r].place + run[r].sizes.bytes());
            },
            engine::SliceCrew::Aside);
        walk.text = contents_.TextsBefore(kind + 1);
    }

    // A run's lists, their ids counted from the run's first, after those noted so far.
    template <class T>
    void Append(const PendingLists<T>& theirs, std::int32_t firstId) {
        PendingLists<T>& lists = ListsOf<T>();
        for (PendingList<T> l : theirs) {
            l.id += firstId;
            lists.push_back(l);
        }
    }

    // The records of T from `begin` to `end` (places in order after the first), each
    // fetched ahead and, when they are to be written, their texts too.
    template <class T, bool kFetchTexts, class Out>
    void Items(Walk<Out>& walk, const PendingLists<T>& lists, std::size_t begin, std::size_t end) {
        ItemCursor<T> records(lists, begin), texts(lists, begin), write(lists, begin);
        auto fetchRecord = [](const T& r) {
            for (std::size_t at = 0; at < sizeof(T); at += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(&r) + at);
        };
        auto fetchTexts = [](const T& r) {
            if constexpr (kFetchTexts)
                EachText(r, [](const std::string& text) { __builtin_prefetch(text.data()); });
        };
        for (std::size_t i = 0; i < 2 * kLookAhead; ++i) {
            records.Take(fetchRecord);
            if (i >= kLookAhead) texts.Take(fetchTexts);
        }
        for (std::size_t i = begin; i < end; ++i) {
            records.Take(fetchRecord);
            texts.Take(fetchTexts);
            Write(walk, write.Id(), *write.At());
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
    // name and id, a step's choice names from level to level. The first of them is
    // written; the others refer to the id it went out under.
    template <class Out>
    void Text(Walk<Out>& walk, const std::optional<std::string>& text) {
        if (!text) return walk.out.Null();
        assert(walk.text < firsts_.size());
        const std::size_t at = walk.text++;
        const std::uint32_t first = firsts_[at];
        if (first != at) {
            if constexpr (std::is_same_v<Out, nrbf::RecordSizes>)
                return walk.out.Reference(0);  // only its size counts yet
            else
                return walk.out.Reference(IdOf(first));
        }
        const std::int32_t id = walk.out.NewId();
        if constexpr (std::is_same_v<Out, nrbf::RecordRun>)
            assert(IdOf(at) == id);  // given when the run was measured
        else
            ids_[at] = id;
        walk.out.String(id, *text);
    }

    // The id a text went out under. ids_ holds it as given: by the message's writer, or
    // by a run's measure, counted from the run's first id.
    std::int32_t IdOf(std::size_t text) const {
        auto run = std::upper_bound(texts_.begin(), texts_.end(), text,
                                    [](std::size_t t, const TextRun& r) { return t < r.first; });
        return std::prev(run)->firstId + ids_[text];
    }

    template <class Out, class V>
    void Member(Walk<Out>& walk, const V& v) {
        Out& out = walk.out;
        if constexpr (std::is_same_v<V, std::int32_t>) {
            out.Int(v);
        } else if constexpr (std::is_same_v<V, bool>) {
            out.Bool(v);
        } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            Text(walk, v);
        } else if constexpr (SavedList<V>::value) {
            if (!v) return out.Null();
            std::int32_t id = out.NewId();
            out.Reference(id);
            if (walk.lists)
                std::get<PendingLists<typename SavedList<V>::Element>>(*walk.lists)
                    .push_back({v->data(), v->size(), id});
        } else if constexpr (std::is_enum_v<V>) {
            // Enumerations are value types, written in place.
            out.Class(out.NewId(), *L().Of<V>());
            out.Int(static_cast<std::int32_t>(v));
        } else {
            static_assert(std::is_same_v<V, std::optional<UserData>>);
            if (!v) return out.Null();
            // The one record beside the levels' list one step from the root.
            user_ = &*v;
            userId_ = out.NewId();
            out.Reference(userId_);
        }
    }

    // In the order of the layout's members.
    template <class Out, class R>
    void Write(Walk<Out>& walk, std::int32_t id, const R& r) {
        walk.out.Class(id, *L().Of<R>());
        R::Members(r, [&](const char*, const auto& member) { Member(walk, member); });
    }

    // From which text on the ids in ids_ count from `firstId` (0: they are as given).
    struct TextRun {
        std::size_t first;
        std::int32_t firstId;
    };

    const Contents& contents_;
    const SaveLayouts& layouts_ = SaveLayouts::Get();
    const ItemTypes& itemTypes_ = ItemTypes::Get();
    nrbf::MessageWriter out_;
    const UserData* user_ = nullptr;
    std::int32_t userId_ = 0;
    AllLists lists_;
    std::vector<std::uint32_t> firsts_;
    std::vector<std::int32_t> ids_;  // each first text's id, as IdOf reads it
    std::vector<TextRun> texts_{{0, 0}};
};

}  // namespace

std::string SaveFileCodec::Encode(const GameData& data) {
    Contents contents;
    contents.Count(data);
    // A long save's texts are looked up side by side once the buffers are made.
    engine::ExpectSlices(engine::SliceCrew::Aside);
    return Encoder(contents).Run(data);
}

}  // namespace game
