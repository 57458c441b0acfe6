/*
 * Checks the rule for being online: some live interface must own a usable default route, in either
 * the IPv4 or the IPv6 table. Most cases pass table text and interface names straight to
 * Reachable, so they do not depend on the machine's network.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/LinuxReachability.h"

using platform::LinuxReachability;

namespace {

const char* kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds an IPv4 table from the header and the given rows; with no rows just the header remains.
std::string V4(std::initializer_list<const char*> rows) {
    std::string t = kV4Header;
    for (auto* r : rows) t += std::string(r) + "\n";
    return t;
}

const char* kWlanDefault = "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0";
const char* kWlanLocal = "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0";
// Differs from kWlanDefault in its flags alone, 0002 for 0003: the bit that marks a route as up is
// clear.
const char* kWlanDefaultDown = "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0";
const char* kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000001 00000000 00000003     eth0\n";
// Has the same all-zero destination as kV6Default but sits on lo with other flags, so a zero
// destination alone must not count as a way out.
const char* kV6Unreachable =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

}  // namespace

TEST(Reachability, NeedsALiveInterfaceWithADefaultRoute) {
    struct Case {
        const char* label;
        std::set<std::string> live;
        std::string v4, v6;
        bool reachable;
    };
    const Case cases[] = {
        {"wifi with a gateway", {"wlan0"}, V4({kWlanLocal, kWlanDefault}), "", true},
        {"flight mode: nothing up", {}, V4({kWlanDefault}), kV6Default, false},
        {"local network only", {"wlan0"}, V4({kWlanLocal}), "", false},
        {"default route not up", {"wlan0"}, V4({kWlanDefaultDown}), "", false},
        {"route through a dead interface", {"eth0"}, V4({kWlanDefault}), "", false},
        {"ipv6 only", {"eth0"}, V4({}), kV6Default, true},
        {"only the loopback reject route", {"eth0"}, V4({}), kV6Unreachable, false},
        {"unreadable tables", {"wlan0"}, "", "", false},
        {"garbage", {"wlan0"}, "x\ny z\n\t\t\n", "1 2 3\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(LinuxReachability::Reachable(c.live, c.v4, c.v6), c.reachable);
    }
}

// Asks the real machine, where lo is normally up, so the name has to be filtered out.
TEST(Reachability, LoopbackNeverCountsAsLive) {
    EXPECT_EQ(LinuxReachability::LiveInterfaces().count("lo"), 0u);
}

TEST(Reachability, CanBeForcedOffline) {
    LinuxReachability r;
    r.ForceOffline(true);
    EXPECT_FALSE(r.IsReachable());

    // Built before the variable is set, so the environment must be read when asked and not at
    // construction.
    LinuxReachability byEnvironment;
    ::setenv("PAGECRAFT_OFFLINE", "1", 1);
    EXPECT_FALSE(byEnvironment.IsReachable());
    ::unsetenv("PAGECRAFT_OFFLINE");
}
