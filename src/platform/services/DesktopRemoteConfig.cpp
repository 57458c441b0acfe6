#include "platform/services/DesktopRemoteConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/services/MainThreadPost.h"
#include "engine/services/WebRequests.h"

namespace platform {
namespace fs = std::filesystem;

struct DesktopRemoteConfig::Pending {
    std::weak_ptr<bool> alive;
    DesktopRemoteConfig* owner;
    std::unique_ptr<engine::WebRequest> request;
    std::function<void(bool, std::string)> done;
};

DesktopRemoteConfig::DesktopRemoteConfig(std::string url, fs::path cacheFile)
    : url_(std::move(url)), cacheFile_(std::move(cacheFile)) {
    std::ifstream in(cacheFile_, std::ios::binary);
    if (!in) return;
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto cached = Parse(body)) {
        fetched_ = {cached->begin(), cached->end()};
        active_ = fetched_;
    } else {
        engine::Log::Warning("[FireBase] the cached tuning values are damaged; using the defaults");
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

void DesktopRemoteConfig::Poll(std::shared_ptr<Pending> pending) {
    if (pending->alive.expired()) return;
    if (!pending->request->Done()) {
        // Polled once a frame; without a frame loop nobody would ever answer.
        if (!engine::Engine::HasCurrent()) return pending->done(false, "no frame loop");
        engine::PostToMainThread([pending] { Poll(pending); });
        return;
    }
    pending->owner->Finish(*pending->request, pending->done);
}

void DesktopRemoteConfig::Finish(const engine::WebRequest& request,
                                 const std::function<void(bool, std::string)>& done) {
    if (!request.Succeeded()) {
        done(false, request.Error().empty() ? "HTTP " + std::to_string(request.Status())
                                            : request.Error());
        return;
    }
    auto values = Parse(request.Body());
    if (!values) {
        done(false, "the answer is not a JSON object");
        return;
    }
    fetched_ = {values->begin(), values->end()};
    fs::path temp = cacheFile_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json(*values).dump();
    }
    std::error_code ec;
    fs::rename(temp, cacheFile_, ec);
    if (ec) engine::Log::WarningF("[FireBase] cannot keep the tuning values: {}", ec.message());
    done(true, "");
}

void DesktopRemoteConfig::Activate() {
    active_ = fetched_;
}

std::string DesktopRemoteConfig::GetString(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace platform
