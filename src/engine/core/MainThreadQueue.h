#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions queued from any thread; the engine runs them on the main thread at the start
// of the next frame, in the order they were queued.
class MainThreadQueue {
public:
    void Enqueue(std::function<void()> action);
    // Runs what was queued before the call; actions queued meanwhile wait a frame.
    void Drain();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
