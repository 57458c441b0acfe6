#include "game/data/GameDataJson.h"

#include <fmt/format.h>

#include <limits>
#include <set>
#include <stdexcept>

namespace game {

using nlohmann::json;

namespace {

template <class T>
json Nullable(const std::optional<T>& v) {
    return v ? json(*v) : json(nullptr);
}

template <class T, class F>
json List(const std::optional<std::vector<T>>& list, F&& each) {
    if (!list) return nullptr;
    json a = json::array();
    for (const T& x : *list) a.push_back(each(x));
    return a;
}

json Info(const ItemInfoSave& i) {
    return {{"name", Nullable(i.name)}, {"isFree", i.isFree}, {"index", i.index}};
}

json StepRecord(const StageStepData& s) {
    return {{"index", s.index},
            {"step", static_cast<std::int32_t>(s.step)},
            {"itemInfos", List(s.itemInfos, Info)}};
}

json Stage(const StageData& s) {
    return {{"level", s.level},
            {"successCount", s.successCount},
            {"background", Nullable(s.background)},
            {"saveStep", List(s.saveStep, StepRecord)},
            {"name", Nullable(s.name)},
            {"id", Nullable(s.id)},
            {"idThumb", Nullable(s.idThumb)},
            {"index", s.index},
            {"description", Nullable(s.description)},
            {"unlockType", static_cast<std::int32_t>(s.unlockType)},
            {"unlockPrice", s.unlockPrice},
            {"isUnlocked", s.isUnlocked},
            {"isSelected", s.isSelected},
            {"count", s.count},
            {"countHit", s.countHit},
            {"unlockPay", s.unlockPay}};
}

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(std::string message) {
    throw JsonError(std::move(message));
}

// Reads one JSON object, checking each key as it is taken and that none is left over.
class Fields {
public:
    Fields(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j.is_object()) Fail(fmt::format("{} is not an object", where_));
    }
    const json& Get(const char* key) {
        auto it = j_.find(key);
        if (it == j_.end()) Fail(fmt::format("{} has no '{}'", where_, key));
        taken_.insert(key);
        return *it;
    }
    std::string Where(const char* key) const { return fmt::format("{}.{}", where_, key); }

    std::int32_t Int(const char* key) {
        const json& v = Get(key);
        constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
                return static_cast<std::int32_t>(v.get<std::uint64_t>());
        } else if (v.is_number_integer()) {
            auto n = v.get<std::int64_t>();
            if (n >= kMin && n <= kMax) return static_cast<std::int32_t>(n);
        }
        Fail(fmt::format("{} is not a 32-bit integer", Where(key)));
    }
    bool Bool(const char* key) {
        const json& v = Get(key);
        if (!v.is_boolean()) Fail(fmt::format("{} is not a boolean", Where(key)));
        return v.get<bool>();
    }
    std::optional<std::string> Text(const char* key) {
        const json& v = Get(key);
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) Fail(fmt::format("{} is not a text or null", Where(key)));
        return v.get<std::string>();
    }
    template <class F>
    auto List(const char* key, F&& each)
        -> std::optional<std::vector<decltype(each(std::declval<const json&>(), std::string()))>> {
        const json& v = Get(key);
        if (v.is_null()) return std::nullopt;
        if (!v.is_array()) Fail(fmt::format("{} is not an array or null", Where(key)));
        std::vector<decltype(each(std::declval<const json&>(), std::string()))> out;
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            out.push_back(each(v[i], fmt::format("{}[{}]", Where(key), i)));
        return out;
    }
    // Refuses keys nobody took.
    void Done() const {
        if (taken_.size() == j_.size()) return;
        for (const auto& item : j_.items())
            if (!taken_.contains(item.key()))
                Fail(fmt::format("{} has an unknown key '{}'", where_, item.key()));
    }

private:
    const json& j_;
    std::string where_;
    std::set<std::string> taken_;
};

ItemInfoSave ReadInfo(const json& j, std::string where) {
    Fields f(j, std::move(where));
    ItemInfoSave i{f.Text("name"), f.Bool("isFree"), f.Int("index")};
    f.Done();
    return i;
}

StageStepData ReadStep(const json& j, std::string where) {
    Fields f(j, std::move(where));
    StageStepData s;
    s.index = f.Int("index");
    s.step = static_cast<Step>(f.Int("step"));
    s.itemInfos = f.List("itemInfos", ReadInfo);
    f.Done();
    return s;
}

StageData ReadStage(const json& j, std::string where) {
    Fields f(j, std::move(where));
    StageData s;
    s.level = f.Int("level");
    s.successCount = f.Int("successCount");
    s.background = f.Text("background");
    s.saveStep = f.List("saveStep", ReadStep);
    s.name = f.Text("name");
    s.id = f.Text("id");
    s.idThumb = f.Text("idThumb");
    s.index = f.Int("index");
    s.description = f.Text("description");
    s.unlockType = static_cast<UnlockType>(f.Int("unlockType"));
    s.unlockPrice = f.Int("unlockPrice");
    s.isUnlocked = f.Bool("isUnlocked");
    s.isSelected = f.Bool("isSelected");
    s.count = f.Int("count");
    s.countHit = f.Int("countHit");
    s.unlockPay = f.Int("unlockPay");
    f.Done();
    return s;
}

}  // namespace

json GameDataJson::ToJson(const GameData& g) {
    return {{"user", g.user ? json::object() : json(nullptr)},
            {"stages", List(g.stages, Stage)},
            {"typeMap", g.typeMap},
            {"isSetupRemoteConfig", g.isSetupRemoteConfig}};
}

engine::Result<GameData> GameDataJson::FromJson(const json& j) {
    try {
        Fields f(j, "the save");
        GameData g;
        const json& user = f.Get("user");
        if (user.is_null()) {
            g.user.reset();
        } else if (!user.is_object() || !user.empty()) {
            Fail("user is not {} or null");
        }
        g.stages = f.List("stages", ReadStage);
        g.typeMap = f.Int("typeMap");
        g.isSetupRemoteConfig = f.Bool("isSetupRemoteConfig");
        f.Done();
        return g;
    } catch (const std::exception& e) {
        return engine::Error{e.what()};
    }
}

}  // namespace game
