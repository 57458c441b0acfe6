#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdListeners.h"
#include "engine/services/IAdNetwork.h"

// An ad network driven by the test: it records every call, and reports only what the
// test fires (at the next frame, as a real network would). With `fillOnLoad`, each load
// makes its unit ready and reports Loaded.
class FakeAdNetwork : public engine::IAdNetwork {
public:
    struct Call {
        std::string what;  // "Initialise", "Load", "Show", "Hide"
        engine::AdFormat format;
        std::string unitId;
        std::string placement;
    };

    bool fillOnLoad = false;
    std::vector<Call> calls;
    std::set<std::pair<engine::AdFormat, std::string>> ready;

    engine::Connection AddListener(Listener listener) override {
        return listeners_.Add(std::move(listener));
    }
    void Initialise(const std::string&) override {
        calls.push_back({"Initialise", engine::AdFormat::Interstitial, {}, {}});
        Fire(engine::AdNetworkEventKind::Initialised, engine::AdFormat::Interstitial, {});
    }
    bool IsReady(engine::AdFormat format, const std::string& unitId) override {
        return ready.contains({format, unitId});
    }
    void Load(engine::AdFormat format, const std::string& unitId) override {
        calls.push_back({"Load", format, unitId, {}});
        if (fillOnLoad) MakeReady(format, unitId);
    }
    void Show(engine::AdFormat format, const std::string& unitId,
              const std::string& placement) override {
        calls.push_back({"Show", format, unitId, placement});
        if (format != engine::AdFormat::Banner && format != engine::AdFormat::MRec)
            ready.erase({format, unitId});
    }
    void Hide(engine::AdFormat format, const std::string& unitId) override {
        calls.push_back({"Hide", format, unitId, {}});
    }

    // The unit has an ad, and says so.
    void MakeReady(engine::AdFormat format, const std::string& unitId) {
        ready.insert({format, unitId});
        Fire(engine::AdNetworkEventKind::Loaded, format, unitId);
    }
    void Fire(engine::AdNetworkEventKind kind, engine::AdFormat format, std::string unitId,
              std::string error = {}) {
        listeners_.Post({.kind = kind,
                         .format = format,
                         .unitId = std::move(unitId),
                         .error = std::move(error)});
    }
    // A tap on an ad that names the level it advertises.
    void FireClick(engine::AdFormat format, std::string unitId, std::string landing) {
        listeners_.Post({.kind = engine::AdNetworkEventKind::Clicked,
                         .format = format,
                         .unitId = std::move(unitId),
                         .landing = std::move(landing)});
    }
    void FireRevenue(engine::AdFormat format, std::string unitId, double revenue) {
        listeners_.Post({.kind = engine::AdNetworkEventKind::RevenuePaid,
                         .format = format,
                         .unitId = std::move(unitId),
                         .networkName = "house",
                         .revenue = revenue});
    }
    int Count(const std::string& what, engine::AdFormat format) const {
        int n = 0;
        for (auto& c : calls) n += c.what == what && c.format == format;
        return n;
    }

private:
    engine::AdListeners listeners_;
};
