// The writing half of SaveFileCodec: GameData to a document of the save's layouts.
#include <cassert>
#include <unordered_map>

#include "engine/nrbf/Writer.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"

namespace game {

namespace nrbf = engine::nrbf;
using namespace save_schema;

namespace {

// Values are built in their slots: a temporary Value copied in costs more than the rest.
void PutInt(std::vector<nrbf::Value>& out, std::int32_t v) {
    out.emplace_back(std::in_place_type<nrbf::Primitive>, std::in_place_type<std::int32_t>, v);
}
void PutBool(std::vector<nrbf::Value>& out, bool v) {
    out.emplace_back(std::in_place_type<nrbf::Primitive>, std::in_place_type<bool>, v);
}
std::vector<nrbf::Value> Values(std::size_t count) {
    std::vector<nrbf::Value> v;
    v.reserve(count);
    return v;
}

class Encoder {
public:
    std::string Run(const GameData& data) {
        if (data.stages) doc_.Reserve(data.stages->size() * 16);
        doc_.root = std::get<nrbf::ObjectRef>(Game(data));
        auto bytes = nrbf::Write(doc_);
        assert(bytes && "the save's own document is always writable");
        return bytes ? std::move(bytes.value()) : std::string();
    }

private:
    nrbf::Value Add(const Layout& layout, std::vector<nrbf::Value> values, bool valueType = false) {
        return doc_.Add(nrbf::ClassObject{layout, std::move(values), valueType});
    }

    nrbf::Value Text(const std::optional<std::string>& text) {
        if (!text) return nrbf::Null{};
        // Equal texts share one string record, as interned strings do in .NET: a level's
        // name and id, a step's choice names from level to level.
        auto [it, added] = strings_.try_emplace(*text);
        if (added) it->second = doc_.Add(*text);
        return it->second;
    }

    nrbf::Value Enum(const Layout& layout, std::int32_t v) {
        auto values = Values(1);
        PutInt(values, v);
        return Add(layout, std::move(values), true);
    }

    template <class T, class F>
    nrbf::Value List(const Layout& layout, std::string_view element,
                     const std::optional<std::vector<T>>& list, F&& encode) {
        if (!list) return nrbf::Null{};
        nrbf::ArrayObject items{SaveClassType(element), {}};
        items.items.reserve(list->size());
        for (const T& x : *list) items.items.push_back(encode(x));
        auto size = static_cast<std::int32_t>(list->size());
        auto values = Values(3);
        values.push_back(doc_.Add(std::move(items)));
        PutInt(values, size);
        PutInt(values, size);
        return Add(layout, std::move(values));
    }

    nrbf::Value Info(const ItemInfoSave& i) {
        auto v = Values(3);
        v.push_back(Text(i.name));
        PutBool(v, i.isFree);
        PutInt(v, i.index);
        return Add(L().info, std::move(v));
    }

    nrbf::Value StepRecord(const StageStepData& s) {
        auto v = Values(3);
        PutInt(v, s.index);
        v.push_back(Enum(L().stepType, static_cast<std::int32_t>(s.step)));
        v.push_back(List(L().infoList, kItemInfoSave, s.itemInfos,
                         [&](const ItemInfoSave& i) { return Info(i); }));
        return Add(L().step, std::move(v));
    }

    nrbf::Value Stage(const StageData& s) {
        // In the order of the layout's members.
        auto v = Values(16);
        PutInt(v, s.level);
        PutInt(v, s.successCount);
        v.push_back(Text(s.background));
        v.push_back(List(L().stepList, kStageStepData, s.saveStep,
                         [&](const StageStepData& st) { return StepRecord(st); }));
        v.push_back(Text(s.name));
        v.push_back(Text(s.id));
        v.push_back(Text(s.idThumb));
        PutInt(v, s.index);
        v.push_back(Text(s.description));
        v.push_back(Enum(L().unlockType, static_cast<std::int32_t>(s.unlockType)));
        PutInt(v, s.unlockPrice);
        PutBool(v, s.isUnlocked);
        PutBool(v, s.isSelected);
        PutInt(v, s.count);
        PutInt(v, s.countHit);
        PutInt(v, s.unlockPay);
        return Add(L().stage, std::move(v));
    }

    nrbf::Value Game(const GameData& g) {
        nrbf::Value user = g.user ? Add(L().user, {}) : nrbf::Value(nrbf::Null{});
        nrbf::Value stages =
            List(L().stageList, kStageData, g.stages, [&](const StageData& s) { return Stage(s); });
        auto v = Values(4);
        v.push_back(user);
        v.push_back(stages);
        PutInt(v, g.typeMap);
        PutBool(v, g.isSetupRemoteConfig);
        return Add(L().game, std::move(v));
    }

    static const SaveLayouts& L() { return SaveLayouts::Get(); }

    nrbf::Document doc_;
    std::unordered_map<std::string, nrbf::ObjectRef> strings_;
};

}  // namespace

std::string SaveFileCodec::Encode(const GameData& data) {
    return Encoder().Run(data);
}

}  // namespace game
