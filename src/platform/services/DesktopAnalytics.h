#pragma once
#include <memory>

#include "engine/services/IAnalytics.h"
#include "platform/services/EventDelivery.h"

namespace platform {

// Analytics of our own: every event becomes a JSON line ({"id", "name", "params", "time"}) in
// the data folder's queue and reaches the collector through EventDelivery.
class DesktopAnalytics : public engine::IAnalytics {
public:
    explicit DesktopAnalytics(EventDelivery::Options options);

    // Always available: the queue needs nothing outside the game.
    void CheckDependencies(std::function<void(bool, std::string)> done) override;
    void LogEvent(std::string_view name, std::span<const engine::AnalyticsParam> params) override;

private:
    std::unique_ptr<EventDelivery> delivery_;
};

}  // namespace platform
