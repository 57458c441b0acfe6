#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "game/data/GameConfig.h"
#include "game/data/GameData.h"
#include "game/data/ItemInfoSave.h"
#include "game/data/SaveSnapshots.h"
#include "game/data/StagesAsset.h"
#include "game/data/StagesAssetFile.h"
#include "game/data/Step.h"
#include "game/events/LazySingleton.h"

namespace game {

// Owns what the game keeps between runs (GameData.gd in the data folder) and the tuning
// values. At scene start it loads the save, merges it into the catalogue and runs the
// OnDataLoaded callbacks; it saves after each win, each stored step and at quit.
// The catalogue entries are the live progress; the save is rebuilt from them each time.
//
// How a level uses its two hooks (plain records only, so the level's own types stay its
// own):
//   set-up, first thing (restore):
//     std::vector<Step> kinds;  // stepDatas[i]->step, in step order
//     DataManager::Instance()->LoadStep(kinds, [&](std::size_t i, const auto& saved) {
//         DataManager::CopyData(stepDatas[i]->itemInfos, saved);
//     });
//   every FINAL entry, first thing (store), for the step being closed:
//     std::vector<ItemInfoSave> infos;  // {name, isFree, index} of each itemInfos entry
//     DataManager::Instance()->SaveStep(currentStepIndex, step->step, std::move(infos));
class DataManager : public LazySingleton<DataManager> {
public:
    // The save file's record name; the file is this plus ".gd".
    static constexpr const char* kFileName = "GameData";

    // Scene: the catalogue file under the asset root, read when the component is made.
    std::string stagesAssetFile = std::string(StagesAssetFile::kShipped);
    StagesAsset stagesAsset;
    // Scene: the tuning values (remote configuration may overwrite some).
    GameConfig gameConfig;
    // Set once remote configuration was fetched in this run; never saved.
    bool isSetupRemoteConfig = false;
    // The data in use; none until the first load has finished.
    std::optional<GameData> gameData;
    // Catalogue indices whose level-list cells must be redrawn; never saved.
    std::vector<std::int32_t> needUpdateLevel;

    // Called at the end of every load of this session, in the order added.
    static engine::Signal<>& OnDataLoaded();
    // The saved data is in place, before OnDataLoaded: where the remote tuning starts. The
    // game's set-up listens, once for every session.
    static engine::Signal<>& remoteConfigStart();

    static void Describe(engine::Fields<DataManager>& f) {
        f("stagesAssetFile", &DataManager::stagesAssetFile)("gameConfig", &DataManager::gameConfig);
    }

    // gameData's user, none while there is no gameData; valid until the next Load.
    const game::UserData* UserData() const;
    bool IsSetupRemoteConfig() const { return isSetupRemoteConfig; }
    void IsSetupRemoteConfig(bool value) { isSetupRemoteConfig = value; }
    // The catalogue's current entry (none only for an empty catalogue), and setting it.
    StagesAsset::Entry CurrentStage() { return stagesAsset.Current(); }
    void CurrentStage(const StagesAsset::Entry& stage) { stagesAsset.Current(stage); }

    // Reads the save, merges it into the catalogue, calls OnDataLoaded and sets 60 fps.
    void Load();
    // Writes the unlocked entries to the save; does nothing before the first load.
    void Save();

    // Store hook: records the closed step `index` of the current level (its kind and its
    // choices) and writes the save. A record with the same index is replaced.
    void SaveStep(std::int32_t index, Step step, std::vector<ItemInfoSave> itemInfos);
    // Restore hook: for each saved record of the current level whose position is a step
    // of `steps` of the same kind, calls `apply(position, saved choices)`.
    void LoadStep(std::span<const Step> steps,
                  const std::function<void(std::size_t, const std::vector<ItemInfoSave>&)>& apply);
    // Gives each live choice the saved `isFree` of the saved choice with its `index`.
    // Live choices are records or handles to records with `index` and `isFree`.
    template <class Infos>
    static void CopyData(Infos& originInfo, const std::vector<ItemInfoSave>& copyInfo) {
        for (auto& live : originInfo) {
            auto& info = Deref(live);
            for (const ItemInfoSave& saved : copyInfo)
                if (saved.index == info.index) info.isFree = saved.isFree;
        }
    }

    // Maintenance, never called by the running game: deletes the save file and clears
    // the preferences.
    static void Reset();
    // Maintenance: `catalogue` back to its shipped state, then Reset(); the member form
    // resets this manager's catalogue.
    static void ResetData(StagesAsset& catalogue);
    void ResetData() { ResetData(stagesAsset); }

protected:
    void Awake() override;
    void Start() override { Load(); }
    void OnApplicationQuit() override { Save(); }

private:
    SaveSnapshots snapshots_;

    template <class X>
    static auto& Deref(X& x) {
        if constexpr (requires { x->isFree; })
            return *x;
        else
            return x;
    }
};

}  // namespace game
