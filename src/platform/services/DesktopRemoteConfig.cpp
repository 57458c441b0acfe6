/*
 * Serves tuning values from three layers: defaults, the last fetched answer and the active set
 * that GetString reads first. The constructor fills the fetched and active sets from the cache
 * file. Fetch starts a transfer that Poll follows through the main-thread queue, then through a
 * parse on another thread, until Finish stores and caches the result. New values take effect only
 * when Activate copies them over.
 */
#include "platform/services/DesktopRemoteConfig.h"

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataWriter.h"
#include "engine/services/MainThreadPost.h"
#include "engine/services/WebRequests.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Tuning values are a few hundred bytes; anything near this is no answer of ours, and
// parsing megabytes would hold up the frames.
constexpr std::size_t kMaxAnswerBytes = std::size_t{64} << 10;

using Values = std::optional<std::map<std::string, std::string>>;

}  // namespace

// The state of one fetch, shared by the tasks that poll it. It can outlive the config object, so
// `owner` may be used only after `alive` has been checked.
struct DesktopRemoteConfig::Pending {
    std::weak_ptr<bool> alive;
    DesktopRemoteConfig* owner;
    std::unique_ptr<engine::WebRequest> request;
    std::function<void(bool, std::string)> done;
    // Not valid until the transfer is done, which is how Poll tells its two stages apart. A future
    // from std::async waits in its destructor, so dropping the last reference during a parse waits
    // for it.
    std::future<Values> parsing;  // the answer, parsed off the main thread
};

DesktopRemoteConfig::DesktopRemoteConfig(std::string url, fs::path cacheFile)
    : url_(std::move(url)), cacheFile_(std::move(cacheFile)) {
    const auto body = engine::DataWriter::Global().Read(cacheFile_);
    if (!body) return;
    Values cached;
    // The size limit holds for the cache as well; a larger file is left unparsed and reported as
    // damaged.
    if (body->size() <= kMaxAnswerBytes) cached = Parse(*body);
    if (cached) {
        // Both sets are filled, so an Activate before a fetch has succeeded keeps the cached
        // values instead of clearing them.
        fetched_ = {cached->begin(), cached->end()};
        active_ = fetched_;
    } else {
        engine::Log::WarningF("[FireBase] {} is damaged; using the defaults",
                              cacheFile_.filename().string());
    }
}

void DesktopRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    defaults_ = {defaults.begin(), defaults.end()};
}

std::optional<std::map<std::string, std::string>> DesktopRemoteConfig::Parse(
    const std::string& body) {
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, std::string> out;
    // {"a": true, "b": 30, "c": 1.5, "d": null} gives a="1", b="30", c="1.5" and no d. Nulls,
    // arrays and objects are skipped, so their keys fall back to the defaults.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string())
            out[it.key()] = v.get<std::string>();
        else if (v.is_boolean())
            out[it.key()] = v.get<bool>() ? "1" : "0";
        else if (v.is_number_integer())
            out[it.key()] = std::to_string(v.get<long long>());
        else if (v.is_number())
            out[it.key()] = v.dump();  // kept as written, so a fraction reads as not whole
    }
    return out;
}

void DesktopRemoteConfig::Fetch(std::function<void(bool, std::string)> done) {
    if (url_.empty()) {
        engine::PostToMainThread(
            [done = std::move(done)] { done(false, "no address configured"); });
        return;
    }
    auto pending = std::make_shared<Pending>(
        Pending{alive_, this, engine::WebRequests::Send(url_), std::move(done)});
    engine::PostToMainThread([pending] { Poll(pending); });
}

// Runs one step and posts itself again until there is an outcome. If the owner is gone it stops
// silently, and `done` is not called.
void DesktopRemoteConfig::Poll(std::shared_ptr<Pending> pending) {
    if (pending->alive.expired()) return;
    const bool waiting =
        pending->parsing.valid()
            ? pending->parsing.wait_for(std::chrono::seconds(0)) != std::future_status::ready
            : !pending->request->Done();
    if (waiting) {
        // Polled once a frame; without a frame loop nobody would ever answer.
        if (!engine::World::HasCurrent()) return pending->done(false, "no frame loop");
        engine::PostToMainThread([pending] { Poll(pending); });
        return;
    }
    if (pending->parsing.valid())
        return pending->owner->Finish(pending->parsing.get(), pending->done);
    const engine::WebRequest& request = *pending->request;
    if (!request.Succeeded()) {
        // The transfer's own error is the better reason; without one the status is given, such as
        // "HTTP 404".
        pending->done(false, request.Error().empty() ? "HTTP " + std::to_string(request.Status())
                                                     : request.Error());
        return;
    }
    if (request.Body().size() > kMaxAnswerBytes) {
        engine::Log::WarningF("[FireBase] the tuning answer of {} bytes is over the {} allowed",
                              request.Body().size(), kMaxAnswerBytes);
        pending->done(false, "the answer is too large");
        return;
    }
    // The body is copied into the task, so the parsing thread shares nothing with the request.
    pending->parsing =
        std::async(std::launch::async, [body = request.Body()] { return Parse(body); });
    engine::PostToMainThread([pending] { Poll(pending); });
}

// An answer that is no object leaves the fetched values and the cache as they were.
void DesktopRemoteConfig::Finish(Values values,
                                 const std::function<void(bool, std::string)>& done) {
    if (!values) {
        done(false, "the answer is not a JSON object");
        return;
    }
    fetched_ = {values->begin(), values->end()};
    // The cache holds the converted texts, so 30 is stored as "30". Parse takes strings unchanged,
    // and the next run reads the same values.
    engine::DataWriter::Global().Write(cacheFile_, nlohmann::json(*values).dump());
    done(true, "");
}

void DesktopRemoteConfig::Activate() {
    // Replaces the whole set: a key missing from the new answer goes back to its default.
    active_ = fetched_;
}

std::string DesktopRemoteConfig::GetString(std::string_view key) const {
    // A key that is present with an empty text still wins over its default.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace platform
