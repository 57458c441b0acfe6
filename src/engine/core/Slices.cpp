#include "engine/core/Slices.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine::detail {

namespace {

// How long a helper looks for the next pass, and the caller for the helpers' end, before
// sleeping: passes often come back to back (keyed, then looked up), and a sleeping thread
// takes about a tenth of a millisecond to wake.
constexpr auto kWatch = std::chrono::microseconds(50);
// How long helpers told a pass is coming look for it: the caller's work before it.
constexpr auto kExpectedWatch = std::chrono::milliseconds(2);

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Whether `ready` came true within `watch`.
template <class Ready>
bool Watch(Ready ready, std::chrono::microseconds watch = kWatch) {
    const auto until = std::chrono::steady_clock::now() + watch;
    for (unsigned i = 1;; ++i) {
        if (ready()) return true;
        Relax();
        if (i % 64 == 0 && std::chrono::steady_clock::now() >= until) return false;
    }
}

// The threads that take slices 1, 2, … of every pass. A pass at 100,000 catalogue
// entries is a couple of milliseconds: starting threads for each would cost a fifth of it.
class SliceHelpers {
public:
    static SliceHelpers& Of(SliceCrew crew) {
        static SliceHelpers frame, aside;
        return crew == SliceCrew::Frame ? frame : aside;
    }

    // Wakes the helpers to look for a pass for a while (they sleep again unasked).
    void Expect() {
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty()) return;
            ++expected_;
        }
        wake_.notify_all();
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
                auto done = [this] {
                    return helpers.pending_.load(std::memory_order_acquire) == 0;
                };
                if (Watch(done)) return;
                std::unique_lock lock(helpers.mutex_);
                helpers.done_.wait(lock, done);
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
        std::uint64_t seen = 0, seenExpected = 0;
        auto called = [&] { return stopping_ || pass_ != seen; };
        std::chrono::microseconds watch = kWatch;
        for (;;) {
            Watch(called, watch);
            watch = kWatch;
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return called() || expected_ != seenExpected; });
            if (stopping_) return;
            if (pass_ == seen) {  // only told one is coming
                seenExpected = expected_;
                watch = kExpectedWatch;
                continue;
            }
            seen = pass_;
            if (slot >= slices_) continue;
            void (*const run)(void*, std::size_t) = run_;
            void* const work = work_;
            lock.unlock();
            run(work, slot);
            if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                // Under the lock, so the caller cannot be between its look and its sleep.
                std::lock_guard relock(mutex_);
                done_.notify_one();
            }
        }
    }

    std::mutex turn_;  // one pass at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    // Written under mutex_; read without it only to watch for a change.
    std::atomic<std::uint64_t> pass_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> pending_ = 0;  // the helpers' slices not yet done
    std::size_t slices_ = 0;
    std::uint64_t expected_ = 0;  // how often a pass was said to be coming
    void (*run_)(void*, std::size_t) = nullptr;
    void* work_ = nullptr;
};

}  // namespace

void ExpectSlices(SliceCrew crew) {
    SliceHelpers::Of(crew).Expect();
}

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
