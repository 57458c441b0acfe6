/*
 * Runs GET requests on one worker thread while the caller polls. StartGet queues a Transfer under
 * the mutex and wakes the worker, which moves it to its own active list and drives it through the
 * curl multi handle. The CurlRequest given to the caller shares that Transfer: it may raise
 * `cancel` and read the atomic counters while the transfer runs, but reads the plain result fields
 * only once `done` is set. Finished, failed, cancelled and shut-down transfers all leave the
 * worker through End.
 */
#include "platform/services/CurlWebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "platform/services/CurlGlobal.h"

namespace platform {
namespace {

// Until a server names the body's size, progress creeps towards 1 as bytes arrive, so a
// moving transfer still shows as moving.
constexpr double kUnknownSizeScale = 256.0 * 1024.0;

// One transfer, shared by the worker and the request that asked for it. The worker
// writes the result fields, then sets `done`; the request reads them only after that.
struct Transfer {
    std::string url;
    std::size_t maxBodyBytes = 0;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    // Both counters serve only the progress display, so relaxed order is enough for them.
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> expected{0};

    // Worker side.
    CURL* easy = nullptr;
    // curl keeps a pointer to this buffer, so it has to live as long as the easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Tells a body refused for its size from one refused for a cancel; curl reports both as a
    // write error.
    bool overLimit = false;

    // The result, complete once `done`.
    std::string body;
    std::string error;
    int status = 0;
};

std::string OverLimitText(std::size_t limit) {
    return fmt::format("the response is larger than the limit of {} bytes", limit);
}

// Returning fewer bytes than were offered makes curl fail the transfer. The check counts bytes
// that really arrive, so it also holds when the server names no size: with a limit of 100 and 90
// held, 10 more pass and 11 fail.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t->cancel.load(std::memory_order_relaxed)) return 0;
    if (t->body.size() + bytes > t->maxBodyBytes) {
        t->overLimit = true;
        return 0;  // fails the transfer with a write error
    }
    t->body.append(data, bytes);
    t->received.store(static_cast<std::int64_t>(t->body.size()), std::memory_order_relaxed);
    return bytes;
}

int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // The total is 0 while the size is unknown, which sends Progress to its fallback.
    t->expected.store(static_cast<std::int64_t>(total), std::memory_order_relaxed);
    return t->cancel.load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

// The worker's state: the multi handle, the queue of new transfers and the stop flag.
struct CurlWebRequests::Worker {
    // Guards `queued` and `stop`. `active_` needs no lock because only Run's thread touches it.
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> queued;
    bool stop = false;
    CURLM* multi = nullptr;

    Worker() : multi(curl_multi_init()) {}
    ~Worker() {
        if (multi) curl_multi_cleanup(multi);
    }
    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }
    void Run(const Options& options);

private:
    bool Begin(Transfer& t, const Options& options);
    void Finish(Transfer& t, CURLcode result);
    void End(Transfer& t, std::string error);
    std::vector<std::shared_ptr<Transfer>> active_;
};

namespace {

class CurlRequest final : public engine::WebRequest {
public:
    // The weak pointer lets a request outlive the service: Cancel then finds no worker to wake.
    CurlRequest(std::shared_ptr<Transfer> t, std::weak_ptr<CurlWebRequests::Worker> worker)
        : t_(std::move(t)), worker_(std::move(worker)) {}
    // Dropping a request cancels it. The worker's own reference keeps the Transfer alive until it
    // has been ended.
    ~CurlRequest() override { Cancel(); }

    bool Done() const override { return aborted_ || Finished(); }
    float Progress() const override {
        if (Done()) return 1;
        const double got = static_cast<double>(t_->received.load(std::memory_order_relaxed));
        const double total = static_cast<double>(t_->expected.load(std::memory_order_relaxed));
        if (total > 0) return static_cast<float>(std::clamp(got / total, 0.0, 1.0));
        // 256 KiB received shows as 0.5 and 768 KiB as 0.75; 1 is reached only when the request is
        // done.
        return static_cast<float>(got / (got + kUnknownSizeScale));
    }
    int Status() const override { return !aborted_ && Finished() ? t_->status : 0; }
    std::string Error() const override {
        if (aborted_) return "the request was aborted";
        return Finished() ? t_->error : std::string();
    }
    const std::string& Body() const override {
        static const std::string none;
        return !aborted_ && Finished() ? t_->body : none;
    }
    // Takes effect at once for the caller, whatever the worker still does: from here the status
    // reads 0 and the body empty. A request already done keeps its result.
    void Abort() override {
        if (Done()) return;
        aborted_ = true;
        Cancel();
    }
    bool Aborted() const override { return aborted_; }

private:
    // The acquire pairs with the release in End, making the result fields visible once this is
    // true.
    bool Finished() const { return t_->done.load(std::memory_order_acquire); }
    void Cancel() {
        if (Finished()) return;
        t_->cancel.store(true);
        if (auto worker = worker_.lock()) worker->Wake();
    }

    std::shared_ptr<Transfer> t_;
    std::weak_ptr<CurlWebRequests::Worker> worker_;
    bool aborted_ = false;
};

}  // namespace

// On false `easy` is null again, so the End call that follows has no handle to free.
bool CurlWebRequests::Worker::Begin(Transfer& t, const Options& options) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // Lets Run get from a curl message back to the Transfer; `active_` keeps the pointer valid
    // meanwhile.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Keeps curl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    // Together with the next option: less than one byte a second for the whole stall time fails
    // the transfer.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options.stallTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Pagecraft");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // curl leaves the progress callback off by default, and cancelling relies on it too.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t.easy = nullptr;
        return false;
    }
    return true;
}

// The one way out for a transfer. The handle goes first, because curl still points into the
// Transfer, and `done` is set last, because the caller may read the result from that moment.
void CurlWebRequests::Worker::End(Transfer& t, std::string error) {
    if (t.easy) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    t.error = std::move(error);
    // A 404 keeps its body for the caller to read. A broken 200 had its status zeroed in Finish,
    // so its partial body is dropped.
    if (!t.error.empty() && t.status < 400) t.body.clear();
    t.done.store(true, std::memory_order_release);
}

void CurlWebRequests::Worker::Finish(Transfer& t, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.status = static_cast<int>(status);
    std::string error;
    // Comes before the general case, where an oversized body would show only as a write error.
    if (t.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        t.status = 0;
        error = OverLimitText(t.maxBodyBytes);
    } else if (result != CURLE_OK) {
        t.status = 0;
        error = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(result);
    } else if (t.status >= 400) {
        error = fmt::format("HTTP error {}", t.status);
    }
    End(t, std::move(error));
}

void CurlWebRequests::Worker::Run(const Options& options) {
    for (;;) {
        std::vector<std::shared_ptr<Transfer>> fresh;
        {
            // Held just for the swap, so StartGet does not wait for network work.
            std::lock_guard lock(mutex);
            if (stop) break;
            fresh.swap(queued);
        }
        for (auto& t : fresh) {
            if (t->cancel) {
                End(*t, "the request was aborted");
            } else if (!Begin(*t, options)) {
                End(*t, "the transfer could not be set up");
            } else {
                active_.push_back(std::move(t));
            }
        }
        // Removing cancelled handles before the messages are read means none of them can be
        // finished a second time below.
        std::erase_if(active_, [this](const std::shared_ptr<Transfer>& t) {
            if (!t->cancel) return false;
            End(*t, "the request was aborted");
            return true;
        });

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &done);
            if (!done) continue;
            // Read the result before Finish removes the handle, which frees the message.
            const CURLcode result = msg->data.result;
            Finish(*done, result);
            // Comes after Finish, as this may release the last reference to the Transfer.
            std::erase_if(active_, [done](const auto& t) { return t.get() == done; });
        }
        // Sleeps until a socket is ready, Wake is called or a second has passed. A wake sent just
        // before the wait still ends it, so new work is not left lying.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : active_) End(*t, "the web request service shut down");
    active_.clear();
    std::lock_guard lock(mutex);
    for (auto& t : queued) End(*t, "the web request service shut down");
    queued.clear();
}

CurlWebRequests::CurlWebRequests() : CurlWebRequests(Options{}) {}

CurlWebRequests::CurlWebRequests(Options options) : options_(options) {
    EnsureCurlReady();
    worker_ = std::make_shared<Worker>();
    if (!worker_->multi) {
        engine::Log::Error("[Web] libcurl could not start; web requests will fail");
        return;
    }
    // The thread holds its own reference to the worker and its own copy of the options, which Run
    // takes by reference.
    thread_ = std::thread([worker = worker_, options = options_] { worker->Run(options); });
}

CurlWebRequests::~CurlWebRequests() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stop = true;
    }
    // Without this the join could wait out the rest of the poll.
    worker_->Wake();
    if (thread_.joinable()) thread_.join();
}

std::unique_ptr<engine::WebRequest> CurlWebRequests::StartGet(const std::string& url) {
    // No thread was started if curl gave no multi handle, and a queued transfer would then never
    // end.
    if (!thread_.joinable()) return Failed("the web request service is not running");
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->maxBodyBytes = options_.maxBodyBytes;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->queued.push_back(t);
    }
    worker_->Wake();
    return std::make_unique<CurlRequest>(std::move(t), worker_);
}

}  // namespace platform
