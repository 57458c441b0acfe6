/*
 * Keeps typed settings in memory as one JSON object, loaded by the constructor and handed to
 * DataWriter by Save. Loading is all or nothing: one bad entry rejects the whole file and the
 * store starts empty. Getters go through Find and setters through Set, so the kind letter stored
 * beside a value decides which getter can read it. Changes only set dirty_, and Save does nothing
 * without it. The global store lives in one slot that is filled on first use and can be swapped.
 */
#include "engine/io/Preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataWriter.h"

namespace engine {
namespace {

std::unique_ptr<Preferences>& GlobalSlot() {
    static std::unique_ptr<Preferences> prefs;
    return prefs;
}

template <class N>
bool Fits(const nlohmann::json& v) {
    using L = std::numeric_limits<N>;
    // Whole numbers from 0 up parse as unsigned and are compared as integers: 3000000000 is over
    // 2147483647, so it does not fit an int. Negative ones go on to the double comparison, which
    // holds int's limits exactly.
    if (v.is_number_unsigned()) {
        if constexpr (std::is_floating_point_v<N>)
            return true;  // no whole number is too big
        else
            return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max());
    }
    const double d = v.get<double>();
    return std::isfinite(d) && d >= static_cast<double>(L::lowest()) &&
           d <= static_cast<double>(L::max());
}

// A stored entry is an object with exactly one typed slot whose value fits its type.
// Gives the first key that is not, or "" for a store that is not an object at all.
std::optional<std::string> FirstBadKey(const nlohmann::json& store) {
    if (!store.is_object()) return "";
    for (auto& [key, entry] : store.items()) {
        // An entry with two slots, such as {"i": 1, "f": 2}, is bad too, as nothing would say
        // which type the key has.
        if (!entry.is_object() || entry.size() != 1) return key;
        const std::string& kind = entry.begin().key();
        const nlohmann::json& v = entry.begin().value();
        // The kinds are not symmetric: {"f": 2} passes because a float may be written as a whole
        // number, but {"i": 2.0} fails.
        bool ok = (kind == "i" && v.is_number_integer() && Fits<int>(v)) ||
                  (kind == "f" && v.is_number() && Fits<float>(v)) ||
                  (kind == "s" && v.is_string());
        if (!ok) return key;
    }
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    auto text = DataWriter::Global().Read(file_);
    // With nothing to read, the store stays an empty object, with no warning and no file set
    // aside.
    if (!text) return;
    nlohmann::json parsed;
    if (text) parsed = nlohmann::json::parse(*text, nullptr, false);
    // Starts as "bad, no key to name", so text that does not parse is reported like a store that
    // is not an object. Only a clean pass of FirstBadKey clears it.
    std::optional<std::string> bad = "";
    if (text && !parsed.is_discarded()) bad = FirstBadKey(parsed);
    if (!bad) {
        values_ = std::move(parsed);
        return;
    }
    Log::WarningF("[Prefs] {} could not be read{}; starting with fresh settings",
                  file_.filename().string(),
                  bad->empty() ? std::string() : " (the setting '" + *bad + "' is damaged)");
    KeepAsideAsBad(file_);
}

Preferences& Preferences::Global() {
    auto& slot = GlobalSlot();
    if (!slot) slot = std::make_unique<Preferences>("prefs.json");
    return *slot;
}

void Preferences::SetGlobalFile(const std::filesystem::path& file) {
    // The new file is read before the old store is destroyed. References got from Global end here,
    // and changes not yet saved are dropped.
    GlobalSlot() = std::make_unique<Preferences>(file);
}

std::unique_ptr<Preferences> Preferences::ExchangeGlobal(std::unique_ptr<Preferences> store) {
    // After a null `store`, the next Global opens "prefs.json", whatever file SetGlobalFile chose
    // before.
    return std::exchange(GlobalSlot(), std::move(store));
}

const nlohmann::json* Preferences::Find(std::string_view key, char kind) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    auto slot = it->find(std::string(1, kind));
    // The pointer reaches into values_, so it must be used before that entry is set or deleted.
    return slot == it->end() ? nullptr : &*slot;
}

void Preferences::Set(std::string_view key, char kind, nlohmann::json value) {
    nlohmann::json entry = {{std::string(1, kind), std::move(value)}};
    auto& slot = values_[std::string(key)];
    // A new key is null at this point and never equals an object, so it is stored. Setting an
    // equal value again leaves dirty_ alone and spares a write. Another kind replaces the entry:
    // {"i": 3} becomes {"f": 0.5}, and GetInt then gives its fallback.
    if (slot == entry) return;
    slot = std::move(entry);
    dirty_ = true;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto* v = Find(key, 'i');
    return v ? v->get<int>() : fallback;
}
float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto* v = Find(key, 'f');
    return v ? v->get<float>() : fallback;
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto* v = Find(key, 's');
    return v ? v->get<std::string>() : std::string(fallback);
}
void Preferences::SetInt(std::string_view key, int value) {
    Set(key, 'i', value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, 'f', value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, 's', std::string(value));
}
bool Preferences::HasKey(std::string_view key) const {
    // True for a value of any kind, so a getter of another type can still give its fallback.
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    if (values_.erase(std::string(key)) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

void Preferences::Save() {
    if (!dirty_) return;
    // Texts must be valid UTF-8: dump throws on others, before the writer is called and with
    // dirty_ still set.
    DataWriter::Global().Write(file_, values_.dump(2));
    dirty_ = false;
}

}  // namespace engine
