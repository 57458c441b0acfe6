/*
 * Plays the receiving end of event delivery: a request handler sorts posts to /collect into kept,
 * invalid or refused, while the test thread waits for the results and reads them. Both sides share
 * the lists, counts and flags under mutex_, and changed_ wakes whoever waits on them. Hold and
 * Release decide how long a handler sits on its answer.
 */
#include "platform/services/CollectorServer.h"

#include <httplib.h>

namespace {

// One matching event condemns the whole batch, and an empty key refuses nothing. The caller must
// have checked that "events" is there, since a const batch cannot add a missing member.
bool Refuses(const nlohmann::json& batch, const std::string& key) {
    if (key.empty()) return false;
    for (const auto& e : batch["events"])
        if (e.is_object() && e.contains(key)) return true;
    return false;
}

}  // namespace

CollectorServer::CollectorServer(int port)
    : server_([this](httplib::Server& s) { Route(s); }, port) {}

void CollectorServer::Route(httplib::Server& s) {
    s.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        // Counted even when nothing is being held. The wait gives up the lock only if it has to
        // block, so WaitForHeldRequest cannot see the count of a request that passes straight
        // through.
        ++heldNow_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !holding_ || stopping_; });
        --heldNow_;
        // With exceptions off, bad JSON comes back as a discarded value instead of throwing in the
        // handler.
        auto body = nlohmann::json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object() || !body.contains("events") ||
            !body["events"].is_array())
            ++invalid_;
        else if (Refuses(body, refusedKey_)) {
            // A refusal returns early, so its headers are not recorded and no waiter is woken.
            ++refusedBatches_;
            res.status = 400;
            res.set_content("{\"error\":\"bad event\"}", "application/json");
            return;
        } else
            batches_.push_back(std::move(body));
        for (const auto& [name, value] : req.headers) headers_.push_back(name + ": " + value);
        changed_.notify_all();
        // An invalid body gets this answer too; only a refusal sets status 400.
        res.set_content("{}", "application/json");
    });
}

CollectorServer::~CollectorServer() {
    {
        // Setting the flag under the lock keeps a handler that is about to wait from missing it.
        // The lock is dropped before Stop because a woken handler needs it to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_.Stop();
}

std::string CollectorServer::Url() const {
    return server_.Url("/collect");
}

void CollectorServer::RefuseEventsWith(std::string key) {
    std::lock_guard lock(mutex_);
    refusedKey_ = std::move(key);
}

int CollectorServer::RefusedBatches() {
    std::lock_guard lock(mutex_);
    return refusedBatches_;
}

void CollectorServer::Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
}

void CollectorServer::Release() {
    {
        std::lock_guard lock(mutex_);
        holding_ = false;
    }
    changed_.notify_all();
}

bool CollectorServer::WaitForEvents(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] {
        // Counts events over the batches kept since the start, not batches: 20 + 20 + 15 meets a
        // count of 55.
        std::size_t n = 0;
        for (auto& b : batches_) n += b["events"].size();
        return n >= count;
    });
}

bool CollectorServer::WaitForHeldRequest(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return heldNow_ > 0; });
}

// Returns a copy, so the caller can read it without the lock while more batches arrive.
std::vector<nlohmann::json> CollectorServer::Batches() {
    std::lock_guard lock(mutex_);
    return batches_;
}

std::vector<nlohmann::json> CollectorServer::Events() {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::json> out;
    for (auto& b : batches_)
        for (auto& e : b["events"]) out.push_back(e);
    return out;
}

int CollectorServer::InvalidBodies() {
    std::lock_guard lock(mutex_);
    return invalid_;
}

std::vector<std::string> CollectorServer::Headers(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // The colon keeps a name from matching a longer one: "X-Dev" does not find "X-Dev-Key". Letter
    // case has to match.
    for (auto& h : headers_)
        if (h.rfind(name + ":", 0) == 0) out.push_back(h);
    return out;
}
