#pragma once
#include <memory>

#include "engine/services/IAttribution.h"
#include "platform/services/EventDelivery.h"

namespace platform {

// Attribution of our own: events and ad revenue as JSON lines through EventDelivery. The
// dev key travels as a request header only.
class DesktopAttribution : public engine::IAttribution {
public:
    explicit DesktopAttribution(EventDelivery::Options options);

    void SetDebug(bool on) override { debug_ = on; }
    void StartAdRevenue() override {}
    void SendEvent(std::string_view name,
                   const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(std::string_view network, std::string_view mediation, double revenue,
                      std::string_view currency,
                      const std::map<std::string, std::string>& values) override;

private:
    void Queue(std::function<std::string()> render);

    std::unique_ptr<EventDelivery> delivery_;
    bool debug_ = false;
};

}  // namespace platform
