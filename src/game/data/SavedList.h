#pragma once
#include <optional>
#include <type_traits>
#include <vector>

namespace game {

// Whether a saved member is a list of records (null in a file when absent), and of what.
// The other kinds a record's Members may hold: 32-bit integers, booleans, optional texts,
// the game's enumerations and the optional UserData.
template <class V>
struct SavedList : std::false_type {};
template <class E>
struct SavedList<std::optional<std::vector<E>>> : std::true_type {
    using Element = E;
};

}  // namespace game
