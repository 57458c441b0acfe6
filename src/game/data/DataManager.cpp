/*
 * Moves progress between the live catalogue, the record in memory and the save file. Load merges
 * the saved stages into stagesAsset, puts the user into gameData and then tells the session's
 * listeners; Save goes the other way, building a snapshot from both and handing it to
 * GameDataFile. SaveStep and LoadStep work on the catalogue's current entry, so a stored step
 * reaches the file through Save. gameData doubles as the sign that a load has finished.
 */
#include "game/data/DataManager.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/data/GameDataFile.h"
#include "game/data/SaveFiles.h"
#include "game/events/Session.h"

namespace game {

namespace {

constexpr int kTargetFrameRate = 60;

double MillisecondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Who hears that this session's save has loaded.
struct LoadListeners {
    engine::Signal<> remoteConfigStart;
    engine::Signal<> dataLoaded;
};

}  // namespace

engine::Signal<>& DataManager::OnDataLoaded() {
    return Session<LoadListeners>().dataLoaded;
}

engine::Signal<>& DataManager::remoteConfigStart() {
    return Session<LoadListeners>().remoteConfigStart;
}

void DataManager::Awake() {
    LazySingleton::Awake();
    // An instance other than the one Existing() reports skips reading the catalogue file.
    if (Existing() == this) stagesAsset = StagesAssetFile::LoadOrFallback(stagesAssetFile);
}

const game::UserData* DataManager::UserData() const {
    return gameData && gameData->user ? &*gameData->user : nullptr;
}

void DataManager::Load() {
    const auto t0 = std::chrono::steady_clock::now();
    GameData fresh;
    if (auto loaded = GameDataFile::LoadData(kFileName)) {
        if (loaded->stages && !loaded->stages->empty())
            stagesAsset.LoadLevelsFromData(*loaded->stages);
        // A null user in the file leaves the default one that a new GameData starts with.
        if (loaded->user) fresh.user = loaded->user;
        engine::Log::Info(fmt::format("LoadData in {}ms", MillisecondsSince(t0)));
    }
    // Set before the signals, so listeners already find the new user. It is set even when no save
    // was read, which lets a first run save.
    gameData = std::move(fresh);
    snapshots_.Prepare(stagesAsset.stageSaveList().size());
    remoteConfigStart().Invoke();
    OnDataLoaded().Invoke();
    engine::Time::targetFrameRate(kTargetFrameRate);
}

void DataManager::Save() {
    // A quit before the first load ends here, so the existing file is not replaced by a record
    // made without it.
    if (!gameData) return;
    const auto t0 = std::chrono::steady_clock::now();
    // The record written is a copy of the unlocked entries, so the writer's thread can
    // encode it while the catalogue goes on changing; `gameData` keeps the rest.
    auto saved = snapshots_.Next([&](GameData& copy) {
        copy.user = gameData->user;
        copy.typeMap = gameData->typeMap;
        copy.isSetupRemoteConfig = gameData->isSetupRemoteConfig;
        stagesAsset.CopySaveListInto(copy.stages ? *copy.stages : copy.stages.emplace());
    });
    engine::Log::Info(fmt::format("ConvertData in {}ms", MillisecondsSince(t0)));
    GameDataFile::SaveData(kFileName, std::move(saved));
    engine::Log::Info(fmt::format("SaveData in {}ms", MillisecondsSince(t0)));
}

void DataManager::SaveStep(std::int32_t index, Step step, std::vector<ItemInfoSave> itemInfos) {
    const auto stage = CurrentStage();
    if (!stage) return;
    if (!stage->saveStep) stage->saveStep.emplace();
    // Each record with this index is updated, so itemInfos is copied in the loop and moved only
    // after it, when nothing matched. With indices 0 and 1 stored, index 1 replaces the second
    // record and index 2 appends a third.
    bool matched = false;
    for (StageStepData& record : *stage->saveStep)
        if (record.index == index) {
            record.step = step;
            record.itemInfos = itemInfos;
            matched = true;
        }
    if (!matched) stage->saveStep->push_back(StageStepData{index, step, std::move(itemInfos)});
    Save();
}

void DataManager::LoadStep(
    std::span<const Step> steps,
    const std::function<void(std::size_t, const std::vector<ItemInfoSave>&)>& apply) {
    const auto stage = CurrentStage();
    if (!stage || !stage->saveStep || !apply) return;
    const std::vector<StageStepData> saved = *stage->saveStep;  // `apply` may store steps
    // The shorter list ends the walk: three steps against two saved records visit positions 0 and
    // 1 only.
    for (std::size_t i = 0; i < steps.size() && i < saved.size(); ++i)
        if (saved[i].step == steps[i] && saved[i].itemInfos) apply(i, *saved[i].itemInfos);
}

void DataManager::Reset() {
    SaveFiles::Delete(SaveFiles::FileNameToPath(std::string(kFileName) + ".gd"));
    auto& prefs = engine::Preferences::Global();
    prefs.DeleteAll();
    prefs.Save();
    engine::Log::Info("Reset game data");
}

void DataManager::ResetData(StagesAsset& catalogue) {
    try {
        // The catalogue goes first: if it throws, the save file and the preferences stay as they
        // were.
        catalogue.ResetData();
        Reset();
        engine::Log::Info("Reset and Update data to BUILD!!!");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Please update and save DATA before build!!!") + e.what());
    }
}

}  // namespace game
