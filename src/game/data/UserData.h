#pragma once

namespace game {

// The per-user record; it has no members yet but keeps its place in the save file.
struct UserData {
    template <class Self, class Visit>
    static void Members(Self&, Visit&&) {}

    bool operator==(const UserData&) const = default;
};

}  // namespace game
