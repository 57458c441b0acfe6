// The quick reader of SaveFileCodec: a save in exactly the shape the game's writer and
// .NET's BinaryFormatter give it, read in one pass with no note kept per reference. In
// that shape the objects come in the order they were first referred to, each new id is
// a number of one counter past the last (negated for the enumerations .NET writes in place),
// each layout is the game's own, and only texts and empty arrays are reached twice. Off
// that shape it gives up at once, and the strict reader reads the bytes again and tells
// the fault, so what is accepted and every message stay the strict reader's.
#include <array>
#include <type_traits>
#include <vector>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/RecordType.h"
#include "game/data/SaveClassNames.h"
#include "game/data/SaveDecoders.h"
#include "game/data/SaveSchema.h"
#include "game/data/SavedList.h"

namespace game::save_decoders {

namespace nrbf = engine::nrbf;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using namespace save_schema;

namespace {

// Thrown off the shape; caught at the entry point.
struct GiveUp {};

[[noreturn]] void Stop() {
    throw GiveUp{};
}
void Need(bool shape) {
    if (!shape) [[unlikely]]
        Stop();
}

// How deep the strict reader counts an object of this shape at most: a step's choice.
constexpr std::size_t kDeepest = 10;
// The fewest bytes a list's item takes (a reference).
constexpr std::size_t kLeastItemBytes = 5;

// What an object still to come is read into.
enum class Into : std::uint8_t {
    Game,
    User,
    StageList,
    StepList,
    InfoList,
    StageItems,
    StepItems,
    InfoItems,
    Stage,
    Step,
    Info,
};
// The list of records E, its items array, and one of its items.
template <class E>
constexpr Into ListOf() {
    if constexpr (std::is_same_v<E, StageData>)
        return Into::StageList;
    else if constexpr (std::is_same_v<E, StageStepData>)
        return Into::StepList;
    else
        return Into::InfoList;
}
template <class E>
constexpr Into ItemsOf() {
    return static_cast<Into>(static_cast<int>(ListOf<E>()) + 3);
}
template <class E>
constexpr Into ItemOf() {
    return static_cast<Into>(static_cast<int>(ListOf<E>()) + 6);
}
static_assert(ItemsOf<StageStepData>() == Into::StepItems && ItemOf<ItemInfoSave>() == Into::Info);

// An object referred to and not come yet.
struct Awaited {
    void* place = nullptr;  // where it goes, of the type `into` names; an items array's list
    std::int32_t id = 0;
    Into into = Into::Game;
    bool shared = false;  // an items array other lists refer to too: it must be empty
};

// What an id stands for once given, in four bytes, as a save has millions: a text (where
// its record's length starts), an items array still to come (its place in the queue) or
// empty, or anything else, which is never reached again.
struct Known {
    std::uint32_t word = kOther;

    static constexpr std::uint32_t kOther = 0xFFFFFFFF;
    static constexpr std::uint32_t kEmptyItems = 0xFFFFFFFE;
    static constexpr std::uint32_t kAwaitedItems = 0x80000000;  // | the place in the queue
    // Texts lie below this, so a message must be shorter.
    static constexpr std::uint32_t kTexts = kAwaitedItems;

    static Known Text(std::size_t at) { return {static_cast<std::uint32_t>(at)}; }
    static Known Items(std::size_t queued) {
        return {kAwaitedItems | static_cast<std::uint32_t>(queued)};
    }
    bool IsText() const { return word < kTexts; }
    bool IsAwaitedItems() const { return word >= kAwaitedItems && word < kEmptyItems; }
    std::size_t Queued() const { return word & ~kAwaitedItems; }
};

class QuickDecoder {
public:
    explicit QuickDecoder(std::string_view bytes)
        : bytes_(bytes), in_(bytes), copyBudget_(CopyBudget(bytes.size())) {
        known_.reserve(bytes.size() / 16 + 2);
        queue_.reserve(bytes.size() / 32 + 1);
    }

    GameData Run() {
        Need(bytes_.size() < Known::kTexts);
        Need(SaveReadOptions().maxDepth >= kDeepest);
        Need(in_.U8() == Tag(RecordType::SerializedStreamHeader));
        std::int32_t root = in_.I32();
        in_.I32();  // header id
        std::int32_t major = in_.I32();
        std::int32_t minor = in_.I32();
        Need(major == 1 && minor == 0);
        known_.emplace_back();  // id 0 is never given
        GameData g;
        Await(root, Into::Game, &g);
        for (;;) {
            std::uint8_t record = in_.U8();
            if (record == Tag(RecordType::MessageEnd)) break;
            if (record == Tag(RecordType::BinaryLibrary)) {
                std::int32_t id = in_.I32();
                NewId(id, Known{});
                Need(id > 0);
                in_.StringView();
                libraries_.push_back(id);
                continue;
            }
            Need(arrived_ < queue_.size());
            const Awaited a = queue_[arrived_++];
            Need(in_.I32() == a.id);
            Arrive(a, record, a.id);
        }
        Need(in_.remaining() == 0 && arrived_ == queue_.size());
        return g;
    }

private:
    static constexpr std::uint8_t Tag(RecordType type) { return static_cast<std::uint8_t>(type); }

    // A new id is a number of the counter past the last, negated for an object written in
    // place; .NET skips a number for each object it meets again. No message has more
    // objects than bytes.
    void NewId(std::int32_t id, Known known) {
        std::int64_t number = id < 0 ? -static_cast<std::int64_t>(id) : id;
        Need(number >= static_cast<std::int64_t>(known_.size()) &&
             number <= static_cast<std::int64_t>(bytes_.size()));
        known_.resize(static_cast<std::size_t>(number));
        known_.push_back(known);
    }
    void Await(std::int32_t id, Into into, void* place) {
        Need(id > 0);
        bool items = into == Into::StageItems || into == Into::StepItems || into == Into::InfoItems;
        NewId(id, items ? Known::Items(queue_.size()) : Known{});
        queue_.push_back({place, id, into, false});
    }
    // An id given before, or nothing.
    Known* Before(std::int32_t id) {
        Need(id > 0 && static_cast<std::size_t>(id) < known_.size());
        return &known_[static_cast<std::size_t>(id)];
    }

    void Arrive(const Awaited& a, std::uint8_t record, std::int32_t id) {
        switch (a.into) {
            case Into::Game:
                return Object(*static_cast<GameData*>(a.place), record, id);
            case Into::User: {
                auto& user = *static_cast<std::optional<UserData>*>(a.place);
                user.emplace();
                return Object(*user, record, id);
            }
            case Into::StageList:
                return List(*static_cast<std::optional<std::vector<StageData>>*>(a.place), record,
                            id);
            case Into::StepList:
                return List(*static_cast<std::optional<std::vector<StageStepData>>*>(a.place),
                            record, id);
            case Into::InfoList:
                return List(*static_cast<std::optional<std::vector<ItemInfoSave>>*>(a.place),
                            record, id);
            case Into::StageItems:
                return Items(*static_cast<std::vector<StageData>*>(a.place), a, record, id);
            case Into::StepItems:
                return Items(*static_cast<std::vector<StageStepData>*>(a.place), a, record, id);
            case Into::InfoItems:
                return Items(*static_cast<std::vector<ItemInfoSave>*>(a.place), a, record, id);
            case Into::Stage:
                return Object(*static_cast<StageData*>(a.place), record, id);
            case Into::Step:
                return Object(*static_cast<StageStepData*>(a.place), record, id);
            case Into::Info:
                return Object(*static_cast<ItemInfoSave*>(a.place), record, id);
        }
        Stop();
    }

    // A class record of the id read: by the layout given before, or with the layout, which
    // must be the game's own.
    void Layout(SaveClass type, const nrbf::ClassLayout& own, std::uint8_t record,
                std::int32_t id) {
        std::int32_t& given = layoutIds_[static_cast<std::size_t>(type)];
        if (record == Tag(RecordType::ClassWithId)) {
            std::int32_t layout = in_.I32();
            Need(given != 0 && layout == given);
            return;
        }
        bool library = record == Tag(RecordType::ClassWithMembersAndTypes);
        Need(given == 0 && (library || record == Tag(RecordType::SystemClassWithMembersAndTypes)));
        Need(SaveClassNames::Get().Of(in_.StringView()) == type);
        const std::size_t count = own.memberNames.size();
        Need(in_.I32() == static_cast<std::int32_t>(count));
        for (const std::string& name : own.memberNames) Need(in_.StringView() == name);
        for (const nrbf::MemberType& t : own.memberTypes)
            Need(in_.U8() == static_cast<std::uint8_t>(t.kind));
        for (const nrbf::MemberType& t : own.memberTypes) {
            if (t.kind == BinaryType::Primitive)
                Need(in_.U8() == static_cast<std::uint8_t>(t.primitive));
            else if (t.kind == BinaryType::SystemClass)
                AllowedName(in_.StringView());
            else if (t.kind == BinaryType::Class)
                ClassType();
        }
        if (library) KnownLibrary(in_.I32());
        given = id;
    }
    // A declared type naming a class of a library.
    void ClassType() {
        std::string_view name = in_.StringView();
        KnownLibrary(in_.I32());
        AllowedName(name);
    }
    // Each items array names its element type: the names found allowed are kept.
    void AllowedName(std::string_view name) {
        for (std::string_view known : allowedNames_)
            if (known == name) return;
        SaveClassNames::Get().Of(name);
        if (allowedNames_.size() < kAllowedNames) allowedNames_.push_back(name);
    }
    void KnownLibrary(std::int32_t id) const {
        for (std::int32_t known : libraries_)
            if (known == id) return;
        Stop();
    }

    template <class R>
    void Object(R& r, std::uint8_t record, std::int32_t id) {
        Layout(kClassOf<R>, *SaveLayouts::Get().Of<R>(), record, id);
        R::Members(r, [&](const char*, auto& member) { Member(member); });
    }

    template <class V>
    void Member(V& out) {
        if constexpr (std::is_same_v<V, std::int32_t>) {
            out = in_.I32();
        } else if constexpr (std::is_same_v<V, bool>) {
            out = in_.Boolean();
        } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            Text(out);
        } else if constexpr (std::is_enum_v<V>) {
            // Written in place, after the first by its layout's id.
            std::uint8_t record = in_.U8();
            std::int32_t id = in_.I32();
            NewId(id, Known{});
            Layout(kClassOf<V>, *SaveLayouts::Get().Of<V>(), record, id);
            out = static_cast<V>(in_.I32());
        } else {
            std::uint8_t record = in_.U8();
            if (record == Tag(RecordType::ObjectNull)) return out.reset();
            Need(record == Tag(RecordType::MemberReference));
            if constexpr (std::is_same_v<V, std::optional<UserData>>)
                Await(in_.I32(), Into::User, &out);
            else
                Await(in_.I32(), ListOf<typename SavedList<V>::Element>(), &out);
        }
    }

    // Null, a text written where it is first used, or one met before.
    void Text(std::optional<std::string>& out) {
        std::uint8_t record = in_.U8();
        if (record == Tag(RecordType::ObjectNull)) return out.reset();
        std::int32_t id = in_.I32();
        if (record == Tag(RecordType::BinaryObjectString)) {
            std::size_t at = in_.offset();
            NewId(id, Known::Text(at));
            out.emplace(in_.StringView());
            return;
        }
        Need(record == Tag(RecordType::MemberReference));
        const Known& k = *Before(id);
        Need(k.IsText());
        std::string_view text = TextAt(k.word);
        Need(text.size() <= copyBudget_);
        copyBudget_ -= text.size();
        out.emplace(text);
    }
    // A text read before, from its length on.
    std::string_view TextAt(std::size_t at) const {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            auto b = static_cast<unsigned char>(bytes_[at++]);
            length |= static_cast<std::size_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        return bytes_.substr(at, length);
    }

    // A List`1 record: its items array, then its count and version.
    template <class E>
    void List(std::optional<std::vector<E>>& out, std::uint8_t record, std::int32_t id) {
        Layout(kListOf<E>, *SaveLayouts::Get().ListOf<E>(), record, id);
        Need(in_.U8() == Tag(RecordType::MemberReference));
        std::int32_t items = in_.I32();
        std::int32_t size = in_.I32();
        in_.I32();  // _version
        // The items are made ready here, their count kept as the list's size.
        in_.NeedItems(size, kLeastItemBytes);
        std::vector<E>& list = out.emplace(static_cast<std::size_t>(size));
        if (items > 0 && static_cast<std::size_t>(items) >= known_.size())
            return Await(items, ItemsOf<E>(), &list);
        // The one empty array every new list of .NET starts with.
        Known& k = *Before(items);
        Need(size == 0);
        if (k.IsAwaitedItems())
            queue_[k.Queued()].shared = true;
        else
            Need(k.word == Known::kEmptyItems);
    }

    // A list's items array: references to the items, which follow in order, then empty
    // slots, room the list has to grow.
    template <class E>
    void Items(std::vector<E>& list, const Awaited& a, std::uint8_t record, std::int32_t id) {
        Need(record == Tag(RecordType::BinaryArray));
        Need(in_.U8() <= 1 && in_.I32() == 1);  // single or jagged, rank one
        std::int32_t length = in_.I32();
        const auto size = static_cast<std::int64_t>(list.size());
        Need(length >= size && in_.U8() == static_cast<std::uint8_t>(BinaryType::Class));
        ClassType();
        if (length == 0) {
            known_[static_cast<std::size_t>(id)].word = Known::kEmptyItems;
            return;
        }
        Need(!a.shared);
        in_.NeedItems(size, kLeastItemBytes);
        for (E& item : list) {
            Need(in_.U8() == Tag(RecordType::MemberReference));
            Await(in_.I32(), ItemOf<E>(), &item);
        }
        for (std::int64_t left = length - size; left > 0;) {
            std::uint8_t slot = in_.U8();
            std::int64_t run = 1;
            if (slot == Tag(RecordType::ObjectNullMultiple256))
                run = in_.U8();
            else if (slot == Tag(RecordType::ObjectNullMultiple))
                run = in_.I32();
            else
                Need(slot == Tag(RecordType::ObjectNull));
            Need(run >= 1 && run <= left);
            left -= run;
        }
    }

    std::string_view bytes_;
    nrbf::ByteReader in_;
    std::vector<Known> known_;  // by id
    std::vector<Awaited> queue_;
    std::size_t arrived_ = 0;  // the next in queue_ to come
    std::vector<std::int32_t> libraries_;
    static constexpr std::size_t kAllowedNames = 16;
    std::vector<std::string_view> allowedNames_;
    std::array<std::int32_t, static_cast<std::size_t>(SaveClass::Other)> layoutIds_{};
    std::uint64_t copyBudget_;
};

}  // namespace

std::optional<GameData> DecodeQuickly(std::string_view bytes) {
    try {
        return QuickDecoder(bytes).Run();
    } catch (const GiveUp&) {
    } catch (const std::exception&) {
        // A fault the strict reader tells in its own words.
    }
    return std::nullopt;
}

}  // namespace game::save_decoders
