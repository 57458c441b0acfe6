/*
 * Turns a JSON text into a checked level catalogue and back. Parse refuses bad input with a reason
 * in words, and Read only adds fetching the text. The entries go through the save file's JSON code
 * in both directions, so a stage has one format for the catalogue and the save. LoadOrFallback
 * puts a policy on top: whatever made Read fail, its caller still gets a playable catalogue.
 */
#include "game/data/StagesAssetFile.h"

#include <fmt/format.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "game/data/GameDataJson.h"

namespace game {

using nlohmann::json;

namespace {

// Entries are StageData records, so the save's strict JSON reader checks them.
engine::Result<std::vector<StageData>> ReadEntries(const json& list) {
    // The save reader takes only a whole save, so a default one is written out and its stages are
    // swapped for the list under test. With everything else at its default, an error can only come
    // from the list.
    json wrapped = GameDataJson::ToJson(GameData{});
    wrapped["stages"] = list;
    auto data = GameDataJson::FromJson(wrapped);
    if (!data) {
        // The reader words its errors for a save; "the save.stages[2]" becomes "list[2]", which
        // fits the catalogue file.
        std::string why = data.error();
        constexpr std::string_view kSavePrefix = "the save.stages";
        if (why.starts_with(kSavePrefix)) why = "list" + why.substr(kSavePrefix.size());
        return engine::Error{why};
    }
    if (!data.value().stages) return engine::Error{"list is null"};
    return std::move(*data.value().stages);
}

// Gives the first fault found, or nothing for a good list. An entry's index must equal its
// position, so list[2] must carry index 2; gaps, duplicates and swapped entries all fail this one
// comparison.
std::optional<std::string> CheckOrder(const std::vector<StageData>& entries) {
    if (entries.empty()) return "list is empty";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].index != static_cast<std::int32_t>(i))
            return fmt::format("list[{}] has index {}, not {}", i, entries[i].index, i);
        if (!entries[i].name || entries[i].name->empty())
            return fmt::format("list[{}] has no name", i);
    }
    return std::nullopt;
}

}  // namespace

engine::Result<StagesAsset> StagesAssetFile::Parse(std::string_view text) {
    // With exceptions turned off, broken text comes back as a discarded value, which has to be
    // tested before any other use.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return engine::Error{"not valid JSON"};
    if (!j.is_object()) return engine::Error{"not a JSON object"};
    static constexpr const char* kKeys[] = {"unlockStarBase", "unlockStarScale",
                                            "associatedSheetId", "associatedWorksheet", "list"};
    // Presence is checked first because operator[] on a non-const object inserts a null for an
    // absent key instead of failing.
    for (const char* key : kKeys)
        if (!j.contains(key)) return engine::Error{fmt::format("no '{}'", key)};
    // All five keys are known to be present here, so a different size means there is an extra one;
    // the loop only finds its name for the message.
    if (j.size() != std::size(kKeys)) {
        for (const auto& item : j.items())
            if (std::find(std::begin(kKeys), std::end(kKeys), item.key()) == std::end(kKeys))
                return engine::Error{fmt::format("unknown key '{}'", item.key())};
    }
    const json& base = j["unlockStarBase"];
    // Reading into 32 bits narrows silently: 4294967297 would come out as 1, differ from its
    // 64-bit reading and be refused.
    if (!base.is_number_integer() || base.get<std::int64_t>() != base.get<std::int32_t>())
        return engine::Error{"unlockStarBase is not a 32-bit integer"};
    if (!j["unlockStarScale"].is_number()) return engine::Error{"unlockStarScale is not a number"};
    if (!j["associatedSheetId"].is_string() || !j["associatedWorksheet"].is_string())
        return engine::Error{"the sheet link is not text"};

    auto entries = ReadEntries(j["list"]);
    if (!entries) return engine::Error{entries.error()};
    if (auto why = CheckOrder(entries.value())) return engine::Error{*why};

    StagesAsset asset;
    asset.unlockStarBase = base.get<std::int32_t>();
    asset.unlockStarScale = j["unlockStarScale"].get<double>();
    asset.associatedSheetId = j["associatedSheetId"].get<std::string>();
    asset.associatedWorksheet = j["associatedWorksheet"].get<std::string>();
    for (StageData& s : entries.value())
        asset.list.push_back(std::make_shared<StageData>(std::move(s)));
    return asset;
}

engine::Result<StagesAsset> StagesAssetFile::Read(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text) return engine::Error{"cannot read the file"};
    return Parse(*text);
}

std::string StagesAssetFile::ToText(const StagesAsset& asset) {
    GameData all;
    // Dereferencing stages relies on a default GameData already holding a list. The entries are
    // copied, so the catalogue is left as it was.
    for (const auto& e : asset.list) all.stages->push_back(*e);
    json j = {{"unlockStarBase", asset.unlockStarBase},
              {"unlockStarScale", asset.unlockStarScale},
              {"associatedSheetId", asset.associatedSheetId},
              {"associatedWorksheet", asset.associatedWorksheet},
              {"list", GameDataJson::ToJson(all)["stages"]}};
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw in
    // the middle of saving.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool StagesAssetFile::Write(const StagesAsset& asset, const std::filesystem::path& file) {
    return engine::WriteFileAtomically(file, ToText(asset));
}

StagesAsset StagesAssetFile::Fallback() {
    StagesAsset asset;
    auto e = std::make_shared<StageData>();
    e->name = e->id = std::string(kFallbackLevel);
    e->level = 1;
    asset.list.push_back(std::move(e));
    return asset;
}

StagesAsset StagesAssetFile::LoadOrFallback(std::string_view relative) {
    auto path = engine::AssetPath(relative);
    // A rejected name is turned into an error result, so it shares the log line and the fallback
    // with an unreadable file.
    auto asset = path ? Read(*path) : engine::Result<StagesAsset>(engine::Error{"bad asset name"});
    if (asset) return std::move(asset.value());
    engine::Log::Error(fmt::format("[Catalogue] cannot use {}: {}; playing {} only", relative,
                                   asset.error(), kFallbackLevel));
    return Fallback();
}

}  // namespace game
