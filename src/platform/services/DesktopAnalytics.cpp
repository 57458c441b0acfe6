/*
 * Each event goes to the delivery as a function that builds its JSON text, and the delivery's
 * notes are logged straight after. The name and parameters arrive as views, so they are copied
 * into that function. Time and id are fixed at the call, so they do not depend on when the text is
 * built.
 */
#include "platform/services/DesktopAnalytics.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/services/MainThreadPost.h"
#include "platform/services/DeliveryNotes.h"
#include "platform/services/EventId.h"

namespace platform {

DesktopAnalytics::DesktopAnalytics(EventDelivery::Options options)
    : delivery_(std::make_unique<EventDelivery>(std::move(options))) {}

void DesktopAnalytics::CheckDependencies(std::function<void(bool, std::string)> done) {
    engine::PostToMainThread([done = std::move(done)] { done(true, "Available"); });
}

void DesktopAnalytics::LogEvent(std::string_view name,
                                std::span<const engine::AnalyticsParam> params) {
    const auto time = std::chrono::system_clock::now();
    delivery_->Enqueue([name = std::string(name),
                        params = std::vector<engine::AnalyticsParam>(params.begin(), params.end()),
                        time, id = NewEventId()] {
        nlohmann::json p = nlohmann::json::object();
        // Numbers stay numbers in the JSON; if two parameters share a name, the later one wins.
        for (const auto& param : params)
            std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
        // Dumped on one line, with invalid UTF-8 replaced instead of throwing.
        return nlohmann::json{
            {"id", id},
            {"name", name},
            {"params", std::move(p)},
            {"time", std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch())
                         .count()}}
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    LogDeliveryNotes(*delivery_);
}

}  // namespace platform
