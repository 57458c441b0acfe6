#pragma once
#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace engine {

// For big read-mostly passes that must end within the frame (the save's copy of a long
// catalogue): the work is cut into slices run side by side, the caller taking the first.

// How many slices of at least `minSlice` items a pass over `count` items takes: at most
// `most`, and never more than the machine has cores.
inline std::size_t SliceCount(std::size_t count, std::size_t most, std::size_t minSlice) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / std::max<std::size_t>(minSlice, 1), 1,
                                   std::min(most, cores));
}

// Runs `work(slice)` for every slice in [0, slices) at once; returns when all are done.
template <class Work>
void RunSlices(std::size_t slices, Work&& work) {
    std::vector<std::jthread> helpers;
    helpers.reserve(slices > 1 ? slices - 1 : 0);
    for (std::size_t s = 1; s < slices; ++s) helpers.emplace_back([&work, s] { work(s); });
    if (slices > 0) work(std::size_t{0});
}

}  // namespace engine
