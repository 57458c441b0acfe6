/*
 * Collects actions under a mutex and runs them in batches outside it, so an action may call
 * Enqueue without deadlocking.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Enqueue(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& action : batch)
        if (action) action();
}

}  // namespace engine
