/*
 * Satisfies the attribution interface with empty bodies, so callers can send events and ad revenue
 * without testing for an installed service; nothing is stored or logged.
 */
#pragma once
#include "engine/services/IAttribution.h"

namespace engine {

// No attribution installed: events go nowhere.
class NoAttribution : public IAttribution {
public:
    void SetDebug(bool) override {}
    void StartAdRevenue() override {}
    void SendEvent(std::string_view, const std::map<std::string, std::string>&) override {}
    void LogAdRevenue(std::string_view, std::string_view, double, std::string_view,
                      const std::map<std::string, std::string>&) override {}
};

}  // namespace engine
