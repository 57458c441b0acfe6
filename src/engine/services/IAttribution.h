#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The install-attribution service: named events with a text map, and ad revenue.
class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void SetDebug(bool on) = 0;
    virtual void StartAdRevenue() = 0;
    virtual void SendEvent(std::string_view name,
                           const std::map<std::string, std::string>& values) = 0;
    virtual void LogAdRevenue(std::string_view network, std::string_view mediation, double revenue,
                              std::string_view currency,
                              const std::map<std::string, std::string>& values) = 0;
};

}  // namespace engine
