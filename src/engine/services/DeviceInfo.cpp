/*
 * Answers device questions for a desktop window, and lets Set swap in another device that Get then
 * prefers.
 */
#include "engine/services/DeviceInfo.h"

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
std::shared_ptr<DeviceInfo>& Slot() {
    static std::shared_ptr<DeviceInfo> device;
    return device;
}
}  // namespace

Vec2 DeviceInfo::screenSize() const {
    if (!World::HasCurrent()) return {1080, 1920};
    return InputSystem::Current().raw.viewportSize();
}

DeviceOrientation DeviceInfo::orientation() const {
    Vec2 s = screenSize();
    return s.y >= s.x ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

int DeviceInfo::systemMemoryMB() const {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot tell.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied in 64 bits: 2097152 pages of 4096 bytes overflow 32 bits but give 8192 here.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void DeviceInfo::Set(std::shared_ptr<DeviceInfo> device) {
    Slot() = std::move(device);
}

// Do not keep the reference across a Set, which may destroy the installed device.
DeviceInfo& DeviceInfo::Get() {
    static DeviceInfo desktop;
    return Slot() ? *Slot() : desktop;
}

}  // namespace engine
