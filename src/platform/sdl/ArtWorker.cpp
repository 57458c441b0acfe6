/*
 * Runs a queue of decoding and rasterising jobs on one background thread. Request queues a job and
 * wakes Run, which takes the front job, works on it with the lock released and appends the result
 * to finished_ for TakeFinished to collect. The mutex guards the queue, the results and both
 * flags.
 */
#include "platform/sdl/ArtWorker.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/sdl/PngFile.h"
#include "platform/sdl/SvgRaster.h"

namespace platform {

ArtWorker::ArtWorker()
    : thread_([this] {
          Run();
          SDL_TLSCleanup();  // SDL keeps a failed decode's error text for this thread
      }) {}

ArtWorker::~ArtWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ArtWorker::Request(Job job) {
    {
        std::lock_guard lock(mutex_);
        Enqueue(std::move(job));
    }
    wake_.notify_one();
}

// Keeps at most one queued job per key. With 200 queued and 300 asked for, the queued job ends up
// at 300. A job already in hand has left the queue, so the same key can be queued again meanwhile.
void ArtWorker::Enqueue(Job job) {
    auto queued =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == job.key; });
    if (queued != queue_.end()) {
        queued->width = std::max(queued->width, job.width);
        if (queued->urgent || !job.urgent) return;
        job.width = queued->width;  // made urgent: it moves up
        queue_.erase(queued);
    }
    // Behind the urgent jobs already waiting, ahead of the first that is not, so urgent ones keep
    // their order.
    auto place = job.urgent ? std::find_if(queue_.begin(), queue_.end(),
                                           [](const Job& j) { return !j.urgent; })
                            : queue_.end();
    queue_.insert(place, std::move(job));
}

std::vector<ArtWorker::Finished> ArtWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void ArtWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job may still be in hand.
    idle_.wait(lock, [this] { return queue_.empty() && !working_; });
}

void ArtWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        working_ = true;
        // Unlocked while working, so Request and TakeFinished do not wait for a decode.
        lock.unlock();
        SurfacePtr surface;
        if (job.picture) {
            if (const std::optional<std::string> file = job.picture())
                surface = DecodeKeptPicture(*file);
        } else {
            surface = RasterizeSvg(*job.source, job.width);
        }
        surface = AsScreenPixels(std::move(surface));
        bool opaque = FullyOpaque(surface.get());
        std::optional<SDL_Color> uniform = UniformColor(surface.get());
        lock.lock();
        working_ = false;
        // A failed job is reported too, with an empty surface, so the caller hears of its key.
        finished_.push_back({job.key, job.width, std::move(surface), opaque, uniform});
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace platform
