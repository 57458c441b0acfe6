#include "platform/services/EventDelivery.h"

#include <curl/curl.h>

#include <atomic>
#include <utility>

#include "platform/services/CurlGlobal.h"

namespace platform {
namespace {

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Ends a transfer at once when the owner is stopping.
int StopCheck(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

EventDelivery::EventDelivery(Options options) : options_(std::move(options)) {
    EnsureCurlReady();
    worker_ = std::thread([this] { Run(); });
}

EventDelivery::~EventDelivery() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    abort_ = true;
    wake_.notify_all();
    worker_.join();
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

void EventDelivery::Note(std::string text) {
    std::lock_guard lock(mutex_);
    notes_.push_back(std::move(text));
}

bool EventDelivery::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return pending_.empty() && !busy_; });
}

void EventDelivery::Run() {
    EventJournal journal(options_.journal, options_.capacity);
    auto backoff = options_.firstBackoff;
    Clock::time_point nextAttempt = Clock::now();
    std::unique_lock lock(mutex_);
    while (true) {
        const bool canSend = !options_.url.empty() && journal.Size() > 0;
        busy_ = !pending_.empty() || (canSend && Clock::now() >= nextAttempt);
        if (!busy_) {
            idle_.notify_all();
            if (stopping_) break;
            if (canSend)
                wake_.wait_until(lock, nextAttempt);
            else
                wake_.wait(lock);
            continue;
        }
        std::vector<Render> taken = std::exchange(pending_, {});
        const bool stopping = stopping_;
        lock.unlock();

        std::vector<std::string> lines;
        lines.reserve(taken.size());
        for (auto& render : taken) lines.push_back(render());
        if (journal.Append(lines) > 0 && !capNoted_) {
            capNoted_ = true;
            Note("[" + options_.source + "] queue full: the oldest events are dropped");
        }
        if (!stopping && !options_.url.empty() && journal.Size() > 0 &&
            Clock::now() >= nextAttempt) {
            const auto batch = journal.Oldest(options_.batchSize);
            std::string body = "{\"source\":\"" + options_.source + "\",\"events\":[";
            for (std::size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i];
            body += "]}";
            if (Post(body)) {
                journal.DropOldest(batch.size());
                backoff = options_.firstBackoff;
                nextAttempt = Clock::now();
            } else {
                nextAttempt = Clock::now() + backoff;
                backoff = std::min(backoff * 2, options_.maxBackoff);
            }
        }
        lock.lock();
        if (stopping) {
            busy_ = false;
            if (pending_.empty()) {
                idle_.notify_all();
                break;
            }
        }
    }
}

bool EventDelivery::Post(const std::string& body) {
    CURL* e = curl_easy_init();
    if (!e) return false;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    for (const std::string& h : options_.headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(e, CURLOPT_URL, options_.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT, options_.timeoutSeconds);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, options_.timeoutSeconds);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Pagecraft");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &StopCheck);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &abort_);
    const CURLcode result = curl_easy_perform(e);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(e);
    const bool ok = result == CURLE_OK && status >= 200 && status < 300;
    if (!ok)
        Note("[" + options_.source + "] delivery failed (" +
             (result == CURLE_OK ? "HTTP " + std::to_string(status) : curl_easy_strerror(result)) +
             "); retrying later");
    return ok;
}

}  // namespace platform
