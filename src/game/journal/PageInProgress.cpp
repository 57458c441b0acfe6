/*
 * Turns an unfinished page into JSON text and back, with a writer and a reader for each nested
 * type, from the page down to single points. The readers check as they go and the first failure
 * fails the whole page, so a caller gets a complete page or none. Both sides must agree on the
 * keys, on the order of numbers inside arrays and on the version.
 */
#include "game/journal/PageInProgress.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "game/data/JournalFiles.h"

namespace game {
using nlohmann::json;

namespace {
constexpr const char* kFileName = "page_in_progress.json";
// Compared exactly on reading, and a file with another number is treated as damaged. Raising it
// therefore gives up the pages players have already kept.
constexpr int kVersion = 1;

std::filesystem::path FilePath() {
    return engine::DataFolder() / kFileName;
}

json ToJson(engine::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}
json ToJson(const std::vector<engine::Vec2>& points) {
    json out = json::array();
    for (engine::Vec2 p : points) out.push_back(json::array({p.x, p.y}));
    return out;
}

json ToJson(const engine::Sprite& s) {
    // The border goes out as left, bottom, right, top, and the reader puts it back by position, so
    // the two orders must stay the same.
    json out = {
        {"path", s.path},
        {"pivot", json::array({s.pivot.x, s.pivot.y})},
        {"ppu", s.pixelsPerUnit},
        {"border", json::array({s.border.left, s.border.bottom, s.border.right, s.border.top})}};
    // A sprite without a rect has no such key, and the reader then leaves the rect unset.
    if (s.rect) out["rect"] = json::array({s.rect->x, s.rect->y, s.rect->w, s.rect->h});
    return out;
}

json ToJson(const PageInProgress::Part& p) {
    return {{"path", p.path},
            {"sprite", ToJson(p.sprite)},
            {"size", json::array({p.size.x, p.size.y})},
            {"order", p.sortingOrder},
            {"position", ToJson(p.position)},
            {"euler", ToJson(p.euler)},
            {"scale", ToJson(p.scale)},
            {"cut", ToJson(p.cut)}};
}

json ToJson(const PageInProgress::Placed& p) {
    json parts = json::array();
    for (auto& part : p.parts) parts.push_back(ToJson(part));
    // Step and holder are stored as plain numbers, so reordering their enumerators would change
    // the meaning of files already kept.
    return {{"stepIndex", p.stepIndex},
            {"step", static_cast<int>(p.step)},
            {"copyOf", p.copyOf},
            {"holder", static_cast<int>(p.holder)},
            {"groupOrder", p.groupOrder ? json(*p.groupOrder) : json()},
            {"parts", std::move(parts)}};
}

json ToJson(const PageInProgress& page) {
    json items = json::array();
    for (auto& item : page.items) items.push_back(ToJson(item));
    return {{"version", kVersion},
            {"level", page.level},
            {"step", page.step},
            {"pageOpen", page.pageOpen},
            {"pageSprite", ToJson(page.pageSprite)},
            {"pagePosition", ToJson(page.pagePosition)},
            {"originBookOutsideX", page.originBookOutsideX},
            {"coverStep", page.coverStep},
            {"items", std::move(items)}};
}

// Each reader gives false on a missing field or one of the wrong type.
bool Read(const json& j, const char* key, std::string& out) {
    // `contains` must come first: on a const json, `[]` with a missing key is undefined behaviour,
    // not a null.
    if (!j.contains(key) || !j[key].is_string()) return false;
    out = j[key].get<std::string>();
    return true;
}
bool Read(const json& j, const char* key, bool& out) {
    if (!j.contains(key) || !j[key].is_boolean()) return false;
    out = j[key].get<bool>();
    return true;
}
bool Read(const json& j, const char* key, float& out) {
    // Whole numbers pass too, so 5 reads as 5.0.
    if (!j.contains(key) || !j[key].is_number()) return false;
    out = j[key].get<float>();
    return true;
}
bool Read(const json& j, const char* key, std::int32_t& out) {
    // Stricter than the float reader: 3.0 counts as a floating-point number and is refused.
    if (!j.contains(key) || !j[key].is_number_integer()) return false;
    out = j[key].get<std::int32_t>();
    return true;
}
// Takes an array of exactly `n` numbers, and `out` must have room for them. A failure partway
// leaves the earlier ones written, so callers use the result only on true.
bool ReadFloats(const json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
bool Read(const json& j, const char* key, engine::Vec3& out) {
    float v[3];
    if (!j.contains(key) || !ReadFloats(j[key], 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
bool Read(const json& j, const char* key, engine::Vec2& out) {
    float v[2];
    if (!j.contains(key) || !ReadFloats(j[key], 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}
// Appends without clearing, so `out` must start empty. An empty array is valid and gives no
// points, which for a cut means a whole sprite.
bool Read(const json& j, const char* key, std::vector<engine::Vec2>& out) {
    if (!j.contains(key) || !j[key].is_array()) return false;
    for (const json& point : j[key]) {
        float v[2];
        if (!ReadFloats(point, 2, v)) return false;
        out.push_back({v[0], v[1]});
    }
    return true;
}

bool Read(const json& j, const char* key, engine::Sprite& s) {
    if (!j.contains(key) || !j[key].is_object()) return false;
    const json& o = j[key];
    float border[4];
    if (!Read(o, "path", s.path) || !Read(o, "pivot", s.pivot) ||
        !Read(o, "ppu", s.pixelsPerUnit) || !o.contains("border") ||
        !ReadFloats(o["border"], 4, border))
        return false;
    s.border = {border[0], border[1], border[2], border[3]};
    if (o.contains("rect")) {
        float r[4];
        if (!ReadFloats(o["rect"], 4, r)) return false;
        s.rect = engine::Rect{r[0], r[1], r[2], r[3]};
    }
    return true;
}

// The chain stops at the first field that fails, leaving `p` partly filled; it is then of no use
// to the caller.
bool Read(const json& j, PageInProgress::Part& p) {
    return j.is_object() && Read(j, "path", p.path) && Read(j, "sprite", p.sprite) &&
           Read(j, "size", p.size) && Read(j, "order", p.sortingOrder) &&
           Read(j, "position", p.position) && Read(j, "euler", p.euler) &&
           Read(j, "scale", p.scale) && Read(j, "cut", p.cut);
}

bool Read(const json& j, PageInProgress::Placed& p) {
    std::int32_t step = 0, holder = 0;
    // An empty list of parts is refused because the first part stands for the item's object
    // itself.
    if (!j.is_object() || !Read(j, "stepIndex", p.stepIndex) || !Read(j, "step", step) ||
        !Read(j, "copyOf", p.copyOf) || !Read(j, "holder", holder) || !j.contains("parts") ||
        !j["parts"].is_array() || j["parts"].empty())
        return false;
    // Checked before the cast below, so only a declared holder gets through: 0 to 2 pass, -1 and 3
    // fail. `OwnStep` is the upper bound, so a holder added after it must take its place here.
    if (holder < 0 || holder > static_cast<int>(PageInProgress::Holder::OwnStep)) return false;
    // A missing key and a null both mean no sorting group; a value of another type fails the item.
    if (j.contains("groupOrder") && !j["groupOrder"].is_null()) {
        if (!j["groupOrder"].is_number_integer()) return false;
        p.groupOrder = j["groupOrder"].get<int>();
    }
    p.step = static_cast<Step>(step);
    p.holder = static_cast<PageInProgress::Holder>(holder);
    // Each part is read straight into its new place in the list, so their order is kept and the
    // item's own object stays first.
    for (const json& part : j["parts"])
        if (!Read(part, p.parts.emplace_back())) return false;
    return true;
}

bool Read(const json& j, PageInProgress& page) {
    std::int32_t version = 0;
    // The version is tested before the other fields, so a different layout is not read as this
    // one. A negative step is refused, while `coverStep` may be negative because -1 means no cover
    // yet.
    if (!j.is_object() || !Read(j, "version", version) || version != kVersion ||
        !Read(j, "level", page.level) || !Read(j, "step", page.step) || page.step < 0 ||
        !Read(j, "pageOpen", page.pageOpen) || !Read(j, "pageSprite", page.pageSprite) ||
        !Read(j, "pagePosition", page.pagePosition) ||
        !Read(j, "originBookOutsideX", page.originBookOutsideX) ||
        !Read(j, "coverStep", page.coverStep) || !j.contains("items") || !j["items"].is_array())
        return false;
    for (const json& item : j["items"])
        if (!Read(item, page.items.emplace_back())) return false;
    return true;
}
}  // namespace

std::optional<PageInProgress> ReadPageInProgress() {
    const std::filesystem::path path = FilePath();
    auto text = ReadJournalFile(path);
    // No text means no kept page and gives none without a warning; only text that fails the checks
    // is set aside.
    if (!text) return std::nullopt;
    PageInProgress page;
    // The last argument turns exceptions off: broken text gives a discarded value, which is not an
    // object, so Read refuses it and bad syntax ends in the same branch as a bad field.
    const json j = json::parse(*text, nullptr, false);
    if (!Read(j, page)) {
        engine::KeepAsideAsBad(path);
        engine::Log::Warning(std::string("[Journal] ") + kFileName +
                             " is damaged; kept as .bad, the level starts fresh");
        return std::nullopt;
    }
    return page;
}

void KeepPageInProgress(const PageInProgress& page) {
    // The page is turned into text here, before the hand-over, so later changes to `page` do not
    // reach the file. `dump` throws on a string that is not valid UTF-8, so names and paths must
    // be UTF-8.
    WriteJournalFile(FilePath(), ToJson(page).dump());
}

void ForgetPageInProgress() {
    RemoveJournalFile(FilePath());
}

}  // namespace game
