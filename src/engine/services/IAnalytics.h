#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One event parameter: text, or a number where the service keeps amounts.
struct AnalyticsParam {
    std::string name;
    std::variant<std::string, double> value;
};

// The product-analytics service. Logging only records the event: delivery happens away
// from the frame.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Whether the service can run; the answer comes on the main thread.
    virtual void CheckDependencies(
        std::function<void(bool available, std::string status)> done) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParam> params) = 0;
};

}  // namespace engine
