#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/EventJournal.h"

namespace platform {

// Carries events from the main thread to a collector over HTTP(S). The main thread only
// hands over an event (a function that writes its JSON line later); a worker thread
// writes it to the journal in the data folder and posts the journal in batches
// ({"source": ..., "events": [...]}) with back-off retries. A line leaves the journal
// only once the collector answered 2xx, so what a run could not send goes out on a later
// run. With no address the journal still records.
class EventDelivery {
public:
    using Clock = std::chrono::steady_clock;
    struct Options {
        std::filesystem::path journal;
        std::string url;                   // empty: record only
        std::string source;                // names the stream in each batch
        std::vector<std::string> headers;  // "Name: value"; never logged
        std::size_t capacity = 5000;
        std::size_t batchSize = 50;
        std::chrono::milliseconds firstBackoff{1000};
        std::chrono::milliseconds maxBackoff{60000};
        long timeoutSeconds = 10;
    };
    using Render = std::function<std::string()>;

    explicit EventDelivery(Options options);
    // Stops the worker: what was handed over is written to the journal, a transfer on its
    // way is cut off (its lines stay for the next run).
    ~EventDelivery();
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    // Main thread; cheap: no file, no network, no formatting.
    void Enqueue(Render event);
    // What the worker wants said (a full queue, failures), for the main thread to log.
    std::vector<std::string> TakeNotes();
    // Waits until the worker has nothing handed over left and no batch it could send now
    // (tests and shutdown checks).
    bool WaitIdle(std::chrono::milliseconds limit);

private:
    void Run();
    bool Post(const std::string& body);
    void Note(std::string text);

    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Render> pending_;
    std::vector<std::string> notes_;
    bool stopping_ = false;
    bool busy_ = false;
    bool capNoted_ = false;
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace platform
