#pragma once
#include <cstdint>

namespace game {

// Outcome of a file or network load.
enum class FileStatus : std::int32_t {
    Fail = -1,
    Download = 0,
    Success = 1,
    TimeOut = 2,
    NoInternet = 3,
    NotFound = 4,
    Exception = 5,
};

}  // namespace game
