/*
 * Moves events from the caller to a journal and on to an HTTP collector, on one worker thread.
 * Enqueue stores a render function under the mutex and wakes Run, which renders the lines, appends
 * them to the journal, posts the oldest batch and puts back what has to wait. Sending and disk
 * writing each have their own back-off. The mutex guards the pending events, the notes and the
 * stop, busy and unwritten flags; the journal belongs to the worker alone. Problems become notes,
 * which the caller collects or the destructor logs.
 */
#include "platform/services/EventDelivery.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <atomic>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "platform/services/CurlGlobal.h"

namespace platform {
namespace {

// Claiming the full size tells libcurl the answer was consumed; a smaller count would fail the
// transfer.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Ends a transfer at once when the owner is stopping.
int StopCheck(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl abort the transfer.
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

// The thread starts in the body, after the members are built and curl is ready, because Run uses
// both at once.
EventDelivery::EventDelivery(Options options) : options_(std::move(options)) {
    EnsureCurlReady();
    worker_ = std::thread([this] { Run(); });
}

// stopping_ is set under the mutex so the worker cannot miss it between its check and its wait.
// abort_ is atomic because the curl callback reads it without the lock. After the join nobody else
// touches notes_, so it is read unlocked.
EventDelivery::~EventDelivery() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    abort_ = true;
    wake_.notify_all();
    worker_.join();
    for (const std::string& note : notes_) engine::Log::Warning(note);
}

void EventDelivery::Enqueue(Render event) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(event));
    }
    wake_.notify_one();
}

std::vector<std::string> EventDelivery::TakeNotes() {
    std::lock_guard lock(mutex_);
    return std::exchange(notes_, {});
}

// Takes the mutex itself, so callers must not hold it.
void EventDelivery::Note(std::string text) {
    std::lock_guard lock(mutex_);
    notes_.push_back(std::move(text));
}

bool EventDelivery::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // A batch waiting out its back-off counts as idle, since busy_ is false then; events the disk
    // has not taken do not.
    return idle_.wait_for(lock, limit,
                          [this] { return pending_.empty() && !busy_ && !unwritten_; });
}

// Called after the journal may have changed. Turns its disk state into at most one note per
// outage, sets the time of the next write and updates what WaitIdle sees.
void EventDelivery::KeepOnDisk(EventJournal& journal) {
    const std::string name = journal.File().filename().string();
    const bool onDisk = journal.OnDisk();
    // A changed write counter means the journal tried the disk since the last call.
    const bool tried = journal.DiskWrites() != diskWritesSeen_;
    diskWritesSeen_ = journal.DiskWrites();
    if (!onDisk) {
        if (!diskNoted_)
            Note(
                fmt::format("[{}] cannot write {}: {}; the events stay in memory and are "
                            "written again later",
                            options_.source, name, journal.LastError()));
        diskNoted_ = true;
        // Only a failed try moves the next one back; events that wait in memory do not.
        if (tried) {
            // With the default options the waits are 1, 2, 4, 8, 16 and 32 seconds, then 60 each
            // time until a write succeeds.
            nextWrite_ = Clock::now() + writeBackoff_;
            writeBackoff_ = std::min(writeBackoff_ * 2, options_.maxBackoff);
        }
    } else {
        if (diskNoted_) Note(fmt::format("[{}] {} is written again", options_.source, name));
        diskNoted_ = false;
        writeBackoff_ = options_.firstBackoff;
    }
    // Locked only here, because Note above takes the same mutex.
    std::lock_guard lock(mutex_);
    unwritten_ = !onDisk;
}

// For events 1 to 4 with 3 refused, the posts are 1-4, 1-2, 3-4, 3 and 4: event 3 is dropped and
// counted, the others are delivered and nothing is kept.
std::vector<std::string> EventDelivery::Deliver(const std::vector<std::string>& batch,
                                                Outcome& outcome) {
    // Once one part has to wait, the remaining parts come back unsent instead of running into the
    // same failure.
    if (batch.empty() || outcome.tryLater) return batch;
    // The lines are JSON already and are joined as they are. The source also goes in as given, so
    // it must need no escaping.
    std::string body = "{\"source\":\"" + options_.source + "\",\"events\":[";
    for (std::size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i];
    body += "]}";
    switch (Post(body)) {
        case Answer::Delivered:
            return {};
        case Answer::TryLater:
            outcome.tryLater = true;
            return batch;
        case Answer::Refused:
            break;
    }
    if (batch.size() == 1) {
        ++outcome.refused;
        return {};
    }
    // Halves until the refused events stand alone; the others go through.
    const auto middle = batch.begin() + static_cast<std::ptrdiff_t>(batch.size() / 2);
    // The first half is kept ahead of the second, so the lines return to the journal in their old
    // order.
    std::vector<std::string> kept = Deliver({batch.begin(), middle}, outcome);
    const std::vector<std::string> rest = Deliver({middle, batch.end()}, outcome);
    kept.insert(kept.end(), rest.begin(), rest.end());
    return kept;
}

// The worker's loop: decide under the lock what is due, sleep if nothing is, otherwise do the work
// unlocked and look again.
void EventDelivery::Run() {
    EventJournal journal(options_.journal, options_.capacity, options_.maxBytes, options_.disk);
    const std::string name = options_.journal.filename().string();
    if (journal.DroppedOnLoad() > 0)
        Note(fmt::format("[{}] {} damaged line(s) dropped from {}", options_.source,
                         journal.DroppedOnLoad(), name));
    writeBackoff_ = options_.firstBackoff;
    KeepOnDisk(journal);
    auto backoff = options_.firstBackoff;
    Clock::time_point nextAttempt = Clock::now();
    std::unique_lock lock(mutex_);
    while (true) {
        const auto now = Clock::now();
        const bool canSend = !options_.url.empty() && journal.Size() > 0;
        const bool writeDue = !journal.OnDisk() && now >= nextWrite_;
        // Worked out under the same lock as pending_, so WaitIdle cannot see an empty queue while
        // its events are still being handled.
        busy_ = !pending_.empty() || writeDue || (canSend && now >= nextAttempt);
        if (!busy_) {
            idle_.notify_all();
            if (stopping_) break;
            // Sleeps until the earlier of the next send and the next write, or without limit when
            // neither is planned. A wake-up without cause is harmless, as the loop works
            // everything out again.
            std::optional<Clock::time_point> wakeAt;
            if (canSend) wakeAt = nextAttempt;
            if (!journal.OnDisk()) wakeAt = wakeAt ? std::min(*wakeAt, nextWrite_) : nextWrite_;
            if (wakeAt)
                wake_.wait_until(lock, *wakeAt);
            else
                wake_.wait(lock);
            continue;
        }
        // Takes all waiting events in one swap, so Enqueue is not held up by rendering, disk or
        // network.
        std::vector<Render> taken = std::exchange(pending_, {});
        const bool stopping = stopping_;
        lock.unlock();

        std::vector<std::string> lines;
        lines.reserve(taken.size());
        for (auto& render : taken) lines.push_back(render());
        const EventJournal::Appended appended = journal.Append(lines);
        if (appended.dropped > 0 && !capNoted_) {
            capNoted_ = true;
            Note("[" + options_.source + "] queue full: the oldest events are dropped");
        }
        if (appended.refused > 0)
            Note(fmt::format("[{}] {} event(s) over {} bytes dropped", options_.source,
                             appended.refused, EventJournal::kMaxLineBytes));
        if (writeDue) journal.Retry();
        KeepOnDisk(journal);
        // No new transfer starts once a stop was seen; the lines stay in the journal.
        if (!stopping && !options_.url.empty() && journal.Size() > 0 &&
            Clock::now() >= nextAttempt) {
            const auto batch = journal.Oldest(options_.batchSize);
            Outcome outcome;
            const auto kept = Deliver(batch, outcome);
            // Uses the batch's real size, as fewer lines than batchSize may have been left. The
            // kept lines take the place of the ones sent.
            journal.ReplaceOldest(batch.size(), kept);
            KeepOnDisk(journal);
            if (outcome.refused > 0)
                Note(fmt::format("[{}] the collector refused {} event(s); they are dropped",
                                 options_.source, outcome.refused));
            // A refusal still counts as contact: the back-off starts over and the next batch may
            // go at once. Only a try-later answer doubles the wait, up to maxBackoff.
            if (!outcome.tryLater) {
                backoff = options_.firstBackoff;
                nextAttempt = Clock::now();
            } else {
                nextAttempt = Clock::now() + backoff;
                backoff = std::min(backoff * 2, options_.maxBackoff);
            }
        }
        lock.lock();
        // Events handed over during the unlocked work get one more round before the loop ends.
        if (stopping) {
            busy_ = false;
            if (pending_.empty()) break;
        }
    }
    lock.unlock();
    // The last chance to write; Note needs the mutex free, hence the unlock before it.
    if (!journal.Retry())
        Note(fmt::format("[{}] {} event(s) could not be written to {} ({}) and are lost",
                         options_.source, journal.Size(), name, journal.LastError()));
    lock.lock();
    // Cleared even if the write failed, so that WaitIdle does not wait for a worker that has
    // ended.
    unwritten_ = false;
    idle_.notify_all();
}

EventDelivery::Answer EventDelivery::Post(const std::string& body) {
    CURL* e = curl_easy_init();
    if (!e) return Answer::TryLater;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    for (const std::string& h : options_.headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(e, CURLOPT_URL, options_.url.c_str());
    // Timeouts must not rely on signals, because this runs on a worker thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so `body` has to live until the transfer has ended.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT, options_.timeoutSeconds);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, options_.timeoutSeconds);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Pagecraft");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Discard);
    // libcurl calls the progress function, and with it StopCheck, only when this is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &StopCheck);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &abort_);
    const CURLcode result = curl_easy_perform(e);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(e);
    if (result == CURLE_OK && status >= 200 && status < 300) return Answer::Delivered;
    // A 4xx says the batch itself is wrong, except for a timeout or too many requests.
    if (result == CURLE_OK && status >= 400 && status < 500 && status != 408 && status != 429)
        return Answer::Refused;
    // Reached by network errors, a cut-off transfer and the remaining statuses, such as 408, 429,
    // 503 or a redirect, which is not followed.
    Note("[" + options_.source + "] delivery failed (" +
         (result == CURLE_OK ? "HTTP " + std::to_string(status) : curl_easy_strerror(result)) +
         "); retrying later");
    return Answer::TryLater;
}

}  // namespace platform
