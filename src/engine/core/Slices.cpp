#include "engine/core/Slices.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine::detail {

namespace {

// The threads that take slices 1, 2, … of every pass. A pass at 100,000 catalogue
// entries is a couple of milliseconds: starting threads for each would cost a fifth of it.
class SliceHelpers {
public:
    static SliceHelpers& Of(SliceCrew crew) {
        static SliceHelpers frame, aside;
        return crew == SliceCrew::Frame ? frame : aside;
    }

    void Run(std::size_t slices, void (*run)(void*, std::size_t), void* work) {
        std::lock_guard turn(turn_);
        {
            std::lock_guard lock(mutex_);
            while (threads_.size() + 1 < slices)
                threads_.emplace_back([this, slot = threads_.size() + 1] { Serve(slot); });
            run_ = run;
            work_ = work;
            slices_ = slices;
            pending_ = slices - 1;
            ++pass_;
        }
        wake_.notify_all();
        // The helpers are given `work` until the last one is done with it, even when the
        // caller's own slice throws.
        struct WaitForHelpers {
            SliceHelpers& helpers;
            ~WaitForHelpers() {
                std::unique_lock lock(helpers.mutex_);
                helpers.done_.wait(lock, [this] { return helpers.pending_ == 0; });
            }
        } waitForHelpers{*this};
        run(work, 0);
    }

private:
    SliceHelpers() = default;
    ~SliceHelpers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void Serve(std::size_t slot) {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || pass_ != seen; });
            if (stopping_) return;
            seen = pass_;
            if (slot >= slices_) continue;
            lock.unlock();
            run_(work_, slot);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::mutex turn_;  // one pass at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    std::uint64_t pass_ = 0;
    std::size_t slices_ = 0;
    std::size_t pending_ = 0;
    void (*run_)(void*, std::size_t) = nullptr;
    void* work_ = nullptr;
    bool stopping_ = false;
};

}  // namespace

void RunSlicesOnHelpers(SliceCrew crew, std::size_t slices, void (*run)(void*, std::size_t),
                        void* work) {
    if (slices == 0) return;
    if (slices == 1) {
        run(work, 0);
        return;
    }
    SliceHelpers::Of(crew).Run(slices, run, work);
}

}  // namespace engine::detail
