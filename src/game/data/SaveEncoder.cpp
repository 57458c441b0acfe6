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

nrbf::Value Int(std::int32_t v) {
    return nrbf::Primitive{v};
}
nrbf::Value Bool(bool v) {
    return nrbf::Primitive{v};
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

    nrbf::Value Enum(const Layout& layout, std::int32_t v) { return Add(layout, {Int(v)}, true); }

    template <class T, class F>
    nrbf::Value List(const Layout& layout, std::string_view element,
                     const std::optional<std::vector<T>>& list, F&& encode) {
        if (!list) return nrbf::Null{};
        nrbf::ArrayObject items{SaveClassType(element), {}};
        items.items.reserve(list->size());
        for (const T& x : *list) items.items.push_back(encode(x));
        auto size = static_cast<std::int32_t>(list->size());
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
        nrbf::Value user = g.user ? Add(L().user, {}) : nrbf::Value(nrbf::Null{});
        nrbf::Value stages =
            List(L().stageList, kStageData, g.stages, [&](const StageData& s) { return Stage(s); });
        return Add(L().game, {user, stages, Int(g.typeMap), Bool(g.isSetupRemoteConfig)});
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
