/*
 * Stands in for the analytics service by keeping logged events in order and answering the
 * dependency check through a main-thread post. A test sets `available` before the check and later
 * reads the events back.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/services/IAnalytics.h"
#include "engine/services/MainThreadPost.h"

// Analytics that keeps what it was sent; the dependency answer is the test's to choose.
class FakeAnalytics : public engine::IAnalytics {
public:
    struct Sent {
        std::string name;
        std::vector<engine::AnalyticsParam> params;
        // Returns the first parameter of that name. A value that is not a string makes std::get
        // throw.
        std::string Text(const std::string& param) const {
            for (auto& p : params)
                if (p.name == param) return std::get<std::string>(p.value);
            return "<absent>";
        }
    };

    bool available = true;
    std::vector<Sent> events;

    void CheckDependencies(std::function<void(bool, std::string)> done) override {
        // The answer is fixed when the check is asked for; changing `available` afterwards does
        // not alter one already posted.
        engine::PostToMainThread(
            [done = std::move(done), ok = available] { done(ok, ok ? "Available" : "Missing"); });
    }
    void LogEvent(std::string_view name, std::span<const engine::AnalyticsParam> params) override {
        // The name and the span only borrow their data, so both are copied.
        events.push_back({std::string(name), {params.begin(), params.end()}});
    }
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> out;
        for (auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
};
