/*
 * Records what a load reports, so that a test can count and read the answers afterwards.
 */
#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/util/FileStatus.h"

// Every outcome a loading callback received.
template <class T>
struct Reports {
    std::vector<std::pair<std::optional<T>, game::FileStatus>> calls;
    // The callback keeps a pointer to this object, which must neither move nor be destroyed while
    // a load may still answer.
    std::function<void(std::optional<T>, game::FileStatus)> Callback() {
        return
            [this](std::optional<T> v, game::FileStatus s) { calls.emplace_back(std::move(v), s); };
    }
};
