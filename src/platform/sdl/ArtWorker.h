#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlPtr.h"

namespace platform {

// Rasterises vector art and reads and decodes the data folder's pictures on a thread of its
// own, so no frame waits for either. Jobs go in by value; finished surfaces come back on the
// caller's thread, which makes the textures (a renderer belongs to one thread). A newer, wider job
// for the same key raises the width of one still queued instead of queueing twice. An urgent job
// (art something waits for) goes before every job that is not. The destructor drops what is queued
// and waits for the job in hand.
class ArtWorker {
public:
    struct Job {
        std::uint64_t key;                          // the caller's name for the art
        std::shared_ptr<const std::string> source;  // an SVG's text
        int width;                                  // a vector raster's; 0 for a picture
        bool urgent = false;
        // Reads a picture's file, decoded as it stands rather than rasterised; none for an SVG.
        std::function<std::optional<std::string>()> picture;
    };
    struct Finished {
        std::uint64_t key;
        int width;
        SurfacePtr surface;   // empty when the art would not rasterise at that width or decode
        bool opaque = false;  // no pixel of it lets what is below show through
        std::optional<SDL_Color> uniform;  // the one colour of a flat opaque raster
    };

    ArtWorker();
    ~ArtWorker();
    ArtWorker(const ArtWorker&) = delete;
    ArtWorker& operator=(const ArtWorker&) = delete;

    void Request(Job job);
    // Everything finished since the last call, oldest first.
    std::vector<Finished> TakeFinished();
    // Blocks until every job asked so far is finished (screenshots and tests).
    void WaitUntilIdle();

private:
    // Queues `job` as Request says; the caller holds the lock.
    void Enqueue(Job job);
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    bool working_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the state above exists
};

}  // namespace platform
