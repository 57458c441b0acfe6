/*
 * Decides from local system state whether the machine has a network. IsReachable honours the two
 * offline switches first, then gathers the live interfaces and the text of both route tables and
 * hands them to Reachable, which reads nothing else and so gives the same answer for the same
 * tables. One default route of either IP version is enough.
 */
#include "platform/services/LinuxReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>
#include <sys/socket.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace platform {
namespace {

// A file that cannot be opened gives an empty string, which Reachable treats as a table without
// routes.
std::string ReadAll(const char* path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

unsigned long Hex(const std::string& s) {
    return std::strtoul(s.c_str(), nullptr, 16);
}

// Looks at the digits instead of parsing them, since an IPv6 destination has 32 hex digits, more
// than an unsigned long holds.
bool IsZeroHex(const std::string& s) {
    return s.find_first_not_of('0') == std::string::npos;
}

// A route that is up, not a reject route, to everywhere, through a live interface.
bool UsableDefault(const std::set<std::string>& live, const std::string& iface,
                   const std::string& destination, const std::string& prefix,
                   const std::string& flags) {
    // Flags 0003 (up, gateway) pass, while 0201 fails on the reject bit 0x200.
    const unsigned long f = Hex(flags);
    return IsZeroHex(destination) && IsZeroHex(prefix) && (f & RTF_UP) && !(f & RTF_REJECT) &&
           live.count(iface) > 0;
}

}  // namespace

bool LinuxReachability::IsReachable() {
    if (forcedOffline_) return false;
    if (const char* off = std::getenv("PAGECRAFT_OFFLINE"); off && std::string_view(off) == "1")
        return false;
    return Reachable(LiveInterfaces(), ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"));
}

bool LinuxReachability::Reachable(const std::set<std::string>& liveInterfaces,
                                  std::string_view ipv4Routes, std::string_view ipv6Routes) {
    if (liveInterfaces.empty()) return false;
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    std::getline(v4, line);  // column titles
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    while (std::getline(v4, line)) {
        const auto f = Fields(line);
        // The mask f[7] must be zero as well as the destination, or the route covers only part of
        // the address space.
        if (f.size() >= 8 && UsableDefault(liveInterfaces, f[0], f[1], f[7], f[3])) return true;
    }
    // destination prefix-length source source-length next-hop metric refs use flags device
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
        const auto f = Fields(line);
        // Here the prefix length takes the mask's place: 00 for a default route.
        if (f.size() >= 10 && UsableDefault(liveInterfaces, f[9], f[0], f[1], f[8])) return true;
    }
    return false;
}

std::set<std::string> LinuxReachability::LiveInterfaces() {
    std::set<std::string> live;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return live;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface can be listed without an address, so this must come before sa_family is
        // read.
        if (!a->ifa_addr || !a->ifa_name) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        if ((family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
            (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            live.insert(a->ifa_name);
    }
    freeifaddrs(list);
    return live;
}

}  // namespace platform
