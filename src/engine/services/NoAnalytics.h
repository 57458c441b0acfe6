#pragma once
#include "engine/services/IAnalytics.h"

namespace engine {

// No analytics installed: a quiet stand-in that says it is ready and drops every event.
class NoAnalytics : public IAnalytics {
public:
    void CheckDependencies(std::function<void(bool, std::string)> done) override;
    void LogEvent(std::string_view, std::span<const AnalyticsParam>) override {}
};

}  // namespace engine
