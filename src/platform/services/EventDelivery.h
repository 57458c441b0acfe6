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
// once the collector answered 2xx, so what a run could not send goes out on a later run;
// only network errors and 5xx are retried. A 4xx refuses the batch for good: it is split
// to find the refused events, which are dropped with one note, and the rest delivered.
// A journal the disk will not take is written again with back-off. With no address the
// journal still records.
class EventDelivery {
public:
    using Clock = std::chrono::steady_clock;
    struct Options {
        std::filesystem::path journal;
        std::string url;                   // empty: record only
        std::string source;                // names the stream in each batch
        std::vector<std::string> headers;  // "Name: value"; never logged
        std::size_t capacity = 5000;
        std::size_t maxBytes = EventJournal::kMaxBytes;
        EventJournal::Disk disk;  // empty: the real disk
        std::size_t batchSize = 50;
        std::chrono::milliseconds firstBackoff{1000};
        std::chrono::milliseconds maxBackoff{60000};
        long timeoutSeconds = 10;
    };
    using Render = std::function<std::string()>;

    explicit EventDelivery(Options options);
    // Stops the worker: what was handed over is written to the journal, a transfer on its
    // way is cut off (its lines stay for the next run). What could not be written is logged.
    ~EventDelivery();
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    // Main thread; cheap: no file, no network, no formatting.
    void Enqueue(Render event);
    // What the worker wants said (a full queue, failures), for the main thread to log.
    std::vector<std::string> TakeNotes();
    // Waits until the worker has nothing handed over left, every event is on disk and no
    // batch could be sent now (tests and shutdown checks). False when the limit passed.
    bool WaitIdle(std::chrono::milliseconds limit);

private:
    enum class Answer { Delivered, Refused, TryLater };
    struct Outcome {
        bool tryLater = false;    // a network error or 5xx: the rest waits for a later try
        std::size_t refused = 0;  // events the collector refused, dropped
    };
    void Run();
    // Posts `batch`; gives the lines to keep for a later try (the refused ones dropped).
    std::vector<std::string> Deliver(const std::vector<std::string>& batch, Outcome& outcome);
    Answer Post(const std::string& body);
    void KeepOnDisk(EventJournal& journal);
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
    bool diskNoted_ = false;
    bool unwritten_ = false;  // some events are only in memory
    Clock::time_point nextWrite_{};
    std::size_t diskWritesSeen_ = 0;
    std::chrono::milliseconds writeBackoff_{};
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace platform
