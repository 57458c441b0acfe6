#pragma once
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/data/GameData.h"

namespace game {

// Turns a GameData into the bytes of GameData.gd and back. The file is one MS-NRBF
// message, as .NET's BinaryFormatter writes it for the game's records: classes GameData,
// UserData, StageData, StageStepData and ItemInfoSave, lists as generic List`1 records,
// enumerations as value__ objects.
class SaveFileCodec {
public:
    // The library every class record names when written.
    static constexpr std::string_view kLibrary =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string Encode(const GameData& data);

    // Accepts any library name and any member order and ignores members it does not
    // know; fails on a damaged or foreign file, a missing member or one of the wrong kind.
    static engine::Result<GameData> Decode(std::string_view bytes);
};

}  // namespace game
