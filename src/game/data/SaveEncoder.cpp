// The writing half of SaveFileCodec: GameData straight to the bytes of a message of the
// save's layouts, walked in the order the generic writer walks a document of them (the
// root, then each referenced record in the order it was first met), so the file is the
// same without building the document.
#include <deque>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/nrbf/MessageWriter.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"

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
};

class Encoder {
public:
    explicit Encoder(const GameData& data)
        : out_(kBytesPerStage * (data.stages ? data.stages->size() : 0)) {}

    std::string Run(const GameData& g) {
        std::int32_t root = out_.NewId();
        out_.Header(root);
        out_.Class(root, *L().game);
        if (g.user)
            Refer(&*g.user);
        else
            out_.Null();
        Refer(g.stages);
        out_.Int(g.typeMap);
        out_.Bool(g.isSetupRemoteConfig);
        while (!pending_.empty()) {
            auto [id, record] = pending_.front();
            pending_.pop_front();
            std::visit([&, id = id](auto r) { Write(id, r); }, record);
        }
        return out_.Finish();
    }

private:
    // What a stage with its share of saved steps takes, so the buffer rarely grows.
    static constexpr std::size_t kBytesPerStage = 320;

    static const SaveLayouts& L() { return SaveLayouts::Get(); }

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
        auto [it, added] = strings_.try_emplace(*text, 0);
        if (!added) return out_.Reference(it->second);
        it->second = out_.NewId();
        out_.String(it->second, *text);
    }

    // Enumerations are value types, written in place.
    void Enum(const Layout& layout, std::int32_t v) {
        out_.Class(out_.NewId(), *layout);
        out_.Int(v);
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

    void Write(std::int32_t id, const UserData*) { out_.Class(id, *L().user); }
    void Write(std::int32_t id, ListOf<StageData> l) { List(id, L().stageList, *l.items); }
    void Write(std::int32_t id, ListOf<StageStepData> l) { List(id, L().stepList, *l.items); }
    void Write(std::int32_t id, ListOf<ItemInfoSave> l) { List(id, L().infoList, *l.items); }
    void Write(std::int32_t id, ItemsOf<StageData> a) {
        Items(id, ItemTypes::Get().stage, *a.items);
    }
    void Write(std::int32_t id, ItemsOf<StageStepData> a) {
        Items(id, ItemTypes::Get().step, *a.items);
    }
    void Write(std::int32_t id, ItemsOf<ItemInfoSave> a) {
        Items(id, ItemTypes::Get().info, *a.items);
    }

    void Write(std::int32_t id, const ItemInfoSave* i) {
        out_.Class(id, *L().info);
        Text(i->name);
        out_.Bool(i->isFree);
        out_.Int(i->index);
    }

    void Write(std::int32_t id, const StageStepData* s) {
        out_.Class(id, *L().step);
        out_.Int(s->index);
        Enum(L().stepType, static_cast<std::int32_t>(s->step));
        Refer(s->itemInfos);
    }

    // In the order of the layout's members.
    void Write(std::int32_t id, const StageData* s) {
        out_.Class(id, *L().stage);
        out_.Int(s->level);
        out_.Int(s->successCount);
        Text(s->background);
        Refer(s->saveStep);
        Text(s->name);
        Text(s->id);
        Text(s->idThumb);
        out_.Int(s->index);
        Text(s->description);
        Enum(L().unlockType, static_cast<std::int32_t>(s->unlockType));
        out_.Int(s->unlockPrice);
        out_.Bool(s->isUnlocked);
        out_.Bool(s->isSelected);
        out_.Int(s->count);
        out_.Int(s->countHit);
        out_.Int(s->unlockPay);
    }

    struct Scheduled {
        std::int32_t id;
        Pending record;
    };

    nrbf::MessageWriter out_;
    std::deque<Scheduled> pending_;
    // Views into the GameData, which outlives the encoder.
    std::unordered_map<std::string_view, std::int32_t> strings_;
};

}  // namespace

std::string SaveFileCodec::Encode(const GameData& data) {
    return Encoder(data).Run(data);
}

}  // namespace game
