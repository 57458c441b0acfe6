#pragma once
#include "engine/services/IAnalytics.h"

namespace engine {

// No analytics installed: the service reports itself unavailable and drops events.
class NoAnalytics : public IAnalytics {
public:
    void CheckDependencies(std::function<void(bool, std::string)> done) override;
    void LogEvent(std::string_view, std::span<const AnalyticsParam>) override {}
};

}  // namespace engine
