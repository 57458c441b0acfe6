#pragma once
#include <set>
#include <string>
#include <string_view>

#include "engine/services/IReachability.h"

namespace platform {

// Reachable when an interface other than loopback is up and running and carries a default
// route (IPv4 or IPv6). It reads the kernel's tables and sends nothing. Setting
// PAGECRAFT_OFFLINE=1 in the environment, or ForceOffline(true), reports no network.
class LinuxReachability : public engine::IReachability {
public:
    bool IsReachable() override;
    void ForceOffline(bool on) { forcedOffline_ = on; }

    // The decision on given tables: live interface names and the text of /proc/net/route
    // and /proc/net/ipv6_route.
    static bool Reachable(const std::set<std::string>& liveInterfaces, std::string_view ipv4Routes,
                          std::string_view ipv6Routes);
    // Interfaces, other than loopback, that are up, running and have an address.
    static std::set<std::string> LiveInterfaces();

private:
    bool forcedOffline_ = false;
};

}  // namespace platform
