#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/data/BaseAsset.h"
#include "game/data/StageData.h"

namespace game {

// The level catalogue: every level in play order, holding the player's live progress.
// The save file is built from its unlocked entries and merged back into it at start.
class StagesAsset : public BaseAsset<StageData> {
public:
    using BaseAsset::ConvertToData;

    // Link of the authoring spreadsheet; stored with the catalogue, read by nothing.
    std::string associatedSheetId;
    std::string associatedWorksheet;

    // The first entry after `index` in list order, or none.
    Entry GetNext(std::int32_t index) const;
    // Makes the entry with `index` current when there is one; gives the current entry.
    Entry StageSelect(std::int32_t index);
    // The entry with `index`, else the first entry (none only for an empty catalogue).
    Entry StageStatus(std::int32_t index) const;
    // The last unlocked entry, else Current().
    Entry MaxStageUnlock();
    // The first entry named `name` with indexMin <= index <= indexMax, or none.
    Entry FindStage(const std::string& name, std::int32_t indexMin, std::int32_t indexMax) const;
    // The unlocked entries in list order: what the save file keeps.
    std::vector<Entry> stageSaveList() const;
    // Makes `copy` hold copies of the stageSaveList's entries, in order. Within the frame
    // even for a long catalogue: entries `copy` already holds as they are are only read,
    // and a long catalogue is read in slices side by side.
    void CopySaveListInto(std::vector<StageData>& copy) const;

    // Merges one saved stage into the entry with the same level number, if any: it becomes
    // unlocked and takes the saved selection, wins, background and steps.
    void LoadLevelFromData(const StageData& stage);

    // The whole load merge: AddSavedLevelsBeyond, then LoadLevelFromData for every
    // unlocked saved stage in file order, in time linear in the number of stages.
    void LoadLevelsFromData(const std::vector<StageData>& saved);

    // Gives back the levels appended for unlimited play in an earlier run: every unlocked
    // saved stage with a name and a level number past the last entry's becomes a new,
    // still locked entry, in level order, ready for LoadLevelFromData.
    void AddSavedLevelsBeyond(const std::vector<StageData>& saved);

    // Appends one more level after the current one by reusing a random existing page
    // under the next level number; gives the new entry (none for an empty catalogue).
    Entry ExtendUnlimited(std::mt19937& random);

    // --- Maintenance ---

    // Appends "Level_<n>" entries up to `maxLevel` entries (indices set by UpdateIndex).
    void AddLevel(std::int32_t maxLevel);
    // Renames the entry with index `id` to `level` and sets its background.
    void UpdateData(std::int32_t id, const std::string& level, const std::string& background);
    // Back to the state shipped with the game: no progress, only the first level open.
    void ResetData();
    // Takes index, payments, level number and marks from saved stages by id; unknown ones
    // are appended. Ends with UpdateIndex.
    void ConvertToData(const std::vector<StageData>& saveData);

private:
    void MergeInto(StageData& entry, const StageData& stage);
};

}  // namespace game
