/*
 * Stands in for the phone and the browser in tests: each guard creates a fake, hands it to the
 * engine's global slot when constructed and puts null there when destroyed. Slot and guard share
 * one object, so a field changed through the guard's arrow changes what the code under test reads
 * next.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/DeviceInfo.h"
#include "engine/services/IUrlOpener.h"
#include "engine/services/Services.h"

// A phone as a test describes it; installed while the guard lives.
struct FakeDevice : engine::DeviceInfo {
    engine::DevicePlatform kind = engine::DevicePlatform::Desktop;
    float dotsPerInch = 96;
    engine::DeviceOrientation facing = engine::DeviceOrientation::Portrait;

    engine::DevicePlatform platform() const override { return kind; }
    float dpi() const override { return dotsPerInch; }
    engine::DeviceOrientation orientation() const override { return facing; }
    std::string model() const override { return "Test Phone"; }
};

struct DeviceGuard {
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    DeviceGuard() { engine::DeviceInfo::Set(device); }
    // The slot goes back to null, not to what it held before, so two guards of the same kind must
    // not be nested.
    ~DeviceGuard() { engine::DeviceInfo::Set(nullptr); }
    FakeDevice* operator->() { return device.get(); }
};

// Keeps every address it is asked to open; fails when told to.
struct RecordingOpener : engine::IUrlOpener {
    std::vector<std::string> opened;
    bool fail = false;
    engine::OpenUrlResult Open(std::string_view url) override {
        // A refused address is not recorded, so `opened` holds successful openings only.
        if (fail) return {false, "no browser"};
        opened.emplace_back(url);
        return {true, {}};
    }
};

struct OpenerGuard {
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    OpenerGuard() { engine::Services::SetUrlOpener(opener); }
    ~OpenerGuard() { engine::Services::SetUrlOpener(nullptr); }
    RecordingOpener* operator->() { return opener.get(); }
};
