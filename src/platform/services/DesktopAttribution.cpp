/*
 * Turns attribution events and ad revenue into one-line JSON texts and queues them for delivery.
 * Both public calls capture copies of their arguments, the time and a new id in a function, and
 * Queue hands that to the delivery and then logs its notes. The text is built only when that
 * function runs, so nothing in it may refer back to the caller's data.
 */
#include "platform/services/DesktopAttribution.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/services/DeliveryNotes.h"
#include "platform/services/EventId.h"

namespace platform {
namespace {

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Bytes that are not valid UTF-8 are replaced; the default handler would throw.
std::string Dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

DesktopAttribution::DesktopAttribution(EventDelivery::Options options)
    : delivery_(std::make_unique<EventDelivery>(std::move(options))) {}

void DesktopAttribution::Queue(std::function<std::string()> render) {
    delivery_->Enqueue(std::move(render));
    LogDeliveryNotes(*delivery_);
}

void DesktopAttribution::SendEvent(std::string_view name,
                                   const std::map<std::string, std::string>& values) {
    // `debug_` is copied, so a later change does not alter events already queued.
    Queue([name = std::string(name), values, time = NowMs(), debug = debug_, id = NewEventId()] {
        return Dump(
            {{"id", id}, {"event", name}, {"values", values}, {"time", time}, {"debug", debug}});
    });
}

void DesktopAttribution::LogAdRevenue(std::string_view network, std::string_view mediation,
                                      double revenue, std::string_view currency,
                                      const std::map<std::string, std::string>& values) {
    // Revenue stays a number in the JSON, while the entries of `values` are strings.
    Queue([network = std::string(network), mediation = std::string(mediation), revenue,
           currency = std::string(currency), values, time = NowMs(), id = NewEventId()] {
        return Dump({{"id", id},
                     {"event", "ad_revenue"},
                     {"network", network},
                     {"mediation", mediation},
                     {"revenue", revenue},
                     {"currency", currency},
                     {"values", values},
                     {"time", time}});
    });
}

}  // namespace platform
