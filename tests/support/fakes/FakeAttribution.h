/*
 * Stands in for the attribution service by appending events and ad revenues to two separate lists
 * in call order, for a test to inspect; nothing is reported back to the caller.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/services/IAttribution.h"

// Attribution that keeps what it was sent.
class FakeAttribution : public engine::IAttribution {
public:
    struct Sent {
        std::string name;
        std::map<std::string, std::string> values;
    };
    std::vector<Sent> events;
    std::vector<double> revenues;

    void SetDebug(bool) override {}
    void StartAdRevenue() override {}
    void SendEvent(std::string_view name,
                   const std::map<std::string, std::string>& values) override {
        events.push_back({std::string(name), values});
    }
    // Only the amount is kept, so a test cannot tell from here which network or format paid it.
    void LogAdRevenue(std::string_view, std::string_view, double revenue, std::string_view,
                      const std::map<std::string, std::string>&) override {
        revenues.push_back(revenue);
    }
    int Count(const std::string& name) const {
        int n = 0;
        // Each comparison adds 1 or 0.
        for (auto& e : events) n += e.name == name;
        return n;
    }
};
