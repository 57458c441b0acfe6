/*
 * Converts save records to and from JSON by walking the member list each record declares in
 * Members, so a field added there is handled in both directions. Write and WriteMember recurse
 * through nested lists and pick the JSON form from the member's type; Read and ReadMember mirror
 * them. While reading, a Fields object per record tracks the keys taken and the place reached, so
 * a failure names the exact spot. Failures travel as exceptions and become an Error in FromJson.
 */
#include "game/data/GameDataJson.h"

#include <fmt/format.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "game/data/SavedList.h"

namespace game {

using nlohmann::json;

namespace {

// Declared ahead because Write and WriteMember call each other: a list member writes each element
// as a record, which may hold lists of its own.
template <class R>
json Write(const R& r);

template <class V>
json WriteMember(const V& v) {
    if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, bool>) {
        return v;
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        return v ? json(*v) : json(nullptr);
    } else if constexpr (SavedList<V>::value) {
        if (!v) return nullptr;
        json a = json::array();
        for (const auto& x : *v) a.push_back(Write(x));
        return a;
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<std::int32_t>(v);
    } else {
        // A member of a type not handled above stops the build here. UserData is written as an
        // empty object, so only its presence is kept.
        static_assert(std::is_same_v<V, std::optional<UserData>>);
        return v ? json::object() : json(nullptr);
    }
}

template <class R>
json Write(const R& r) {
    json j = json::object();
    // The json type keeps object keys sorted, so the output lists them by name and not in the
    // order Members visits them.
    R::Members(r, [&](const char* name, const auto& member) { j[name] = WriteMember(member); });
    return j;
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
        // The unsigned test comes first because is_number_integer() is also true for unsigned
        // values. 3000000000 is unsigned and too large, so it drops through to Fail; -5 takes the
        // second branch and passes; 1.0 matches neither and fails.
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
        // Each element carries its own place for messages: the third stage is read as "the
        // save.stages[2]".
        for (std::size_t i = 0; i < v.size(); ++i)
            out.push_back(each(v[i], fmt::format("{}[{}]", Where(key), i)));
        return out;
    }
    // Refuses keys nobody took.
    void Done() const {
        // Get records only keys the object has, so equal sizes mean equal sets. With four keys
        // taken and five present, the loop finds the fifth and names it.
        if (taken_.size() == j_.size()) return;
        for (const auto& item : j_.items())
            if (!taken_.contains(item.key()))
                Fail(fmt::format("{} has an unknown key '{}'", where_, item.key()));
    }

private:
    // Not owned: the JSON passed in must outlive this reader.
    const json& j_;
    std::string where_;
    std::set<std::string> taken_;
};

template <class R>
R Read(const json& j, std::string where);

template <class V>
void ReadMember(Fields& f, const char* key, V& out) {
    if constexpr (std::is_same_v<V, std::int32_t>) {
        out = f.Int(key);
    } else if constexpr (std::is_same_v<V, bool>) {
        out = f.Bool(key);
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        out = f.Text(key);
    } else if constexpr (SavedList<V>::value) {
        out = f.List(key, Read<typename SavedList<V>::Element>);
    } else if constexpr (std::is_enum_v<V>) {
        out = static_cast<V>(f.Int(key));
    } else {
        static_assert(std::is_same_v<V, std::optional<UserData>>);
        const json& user = f.Get(key);
        // An empty object needs no assignment, since a new GameData already holds a user.
        if (user.is_null())
            out.reset();
        else if (!user.is_object() || !user.empty())
            Fail("user is not {} or null");
    }
}

template <class R>
R Read(const json& j, std::string where) {
    Fields f(j, std::move(where));
    R r;
    R::Members(r, [&](const char* key, auto& member) { ReadMember(f, key, member); });
    // Must follow the visit, when all known keys have been taken; earlier it would refuse valid
    // ones.
    f.Done();
    return r;
}

}  // namespace

json GameDataJson::ToJson(const GameData& g) {
    return Write(g);
}

engine::Result<GameData> GameDataJson::FromJson(const json& j) {
    // The first problem found becomes the Error's text, and the partly filled record is dropped.
    try {
        return Read<GameData>(j, "the save");
    } catch (const std::exception& e) {
        return engine::Error{e.what()};
    }
}

}  // namespace game
