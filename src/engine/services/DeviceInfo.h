#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class DevicePlatform { Desktop, Android, IOS };

// The orientation as a phone's motion sensor reports it.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
    AutoRotation,
};

// Facts about the device the game runs on, for screens that adapt to it and for support
// mails. The base class answers for a desktop window (96 dpi, orientation from the
// window's shape, the play area as the screen); a phone backend installs its own.
// Install and read on the main thread.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    virtual DevicePlatform platform() const { return DevicePlatform::Desktop; }
    // The screen in pixels: the running engine's play area (1080 × 1920 without one).
    virtual Vec2 screenSize() const;
    virtual float dpi() const { return 96; }
    // A window is portrait while it is at least as tall as wide.
    virtual DeviceOrientation orientation() const;
    virtual std::string model() const { return "Desktop"; }
    // 0 when the system does not say.
    virtual int systemMemoryMB() const;
    virtual int graphicsMemoryMB() const { return 0; }
    virtual std::string graphicsDeviceName() const { return "unknown"; }
    virtual std::string graphicsDeviceVendor() const { return "unknown"; }
    virtual std::string graphicsDeviceVersion() const { return "unknown"; }

    // Installs the device (none: the desktop answers again).
    static void Set(std::shared_ptr<DeviceInfo> device);
    static DeviceInfo& Get();
};

}  // namespace engine
