#pragma once
#include <algorithm>
#include <cstddef>
#include <thread>
#include <type_traits>
#include <utility>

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

// The items [first, second) of slice `slice` when `count` items are cut into `slices`.
inline std::pair<std::size_t, std::size_t> SliceRange(std::size_t slice, std::size_t slices,
                                                      std::size_t count) {
    const std::size_t size = (count + slices - 1) / std::max<std::size_t>(slices, 1);
    return {std::min(count, slice * size), std::min(count, (slice + 1) * size)};
}

// Whose helpers take a pass: the frame's, or a crew of their own for work done off the
// frame (a save being encoded), so that a frame's pass never waits behind a long one.
enum class SliceCrew { Frame, Aside };

namespace detail {
void ExpectSlices(SliceCrew crew);
void RunSlicesOnHelpers(SliceCrew crew, std::size_t slices, void (*run)(void*, std::size_t),
                        void* work);
}  // namespace detail

// Runs `work(slice)` for every slice in [0, slices) at once; returns when all are done.
// Slice s > 0 always goes to the same helper thread of the crew, so a second pass over
// the same slices finds them in that core's cache. Helpers are started once, on first
// need, and sleep between passes; passes given to one crew from several threads take
// turns, and `work` must not start one itself.
template <class Work>
void RunSlices(std::size_t slices, Work&& work, SliceCrew crew = SliceCrew::Frame) {
    using Callable = std::remove_reference_t<Work>;
    detail::RunSlicesOnHelpers(
        crew, slices, [](void* w, std::size_t s) { (*static_cast<Callable*>(w))(s); },
        const_cast<void*>(static_cast<const void*>(&work)));
}

// Tells the crew's helpers that a pass is coming after some work of the caller's (a
// millisecond or two): they wake now and look for it, where a sleeping helper would take
// a tenth of a millisecond or more to start it. Helpers not started yet are left so.
inline void ExpectSlices(SliceCrew crew) {
    detail::ExpectSlices(crew);
}

}  // namespace engine
