#pragma once

namespace game {

// The per-user record; it has no members yet but keeps its place in the save file.
struct UserData {
    bool operator==(const UserData&) const = default;
};

}  // namespace game
