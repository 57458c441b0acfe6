#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/data/GameData.h"

namespace game {

// The save file on disk: one GameData record, `fileName` + ".gd" in the data folder.
class GameDataFile {
public:
    // Hands `data` to the data writer, which encodes it and writes it crash-safely off the
    // frame: a failed write leaves the old file whole. `data` must not change after.
    static void SaveData(const std::string& fileName, std::shared_ptr<const GameData> data);
    // Reads the record; none when it is missing or cannot be read (both logged). An
    // unreadable file is kept aside as ".gd.bad" so the next save does not destroy what the
    // player had.
    static std::optional<GameData> LoadData(const std::string& fileName);
};

}  // namespace game
