#pragma once

namespace engine {

// How the device reaches a network, as the platform reports it.
enum class NetworkKind { None, MobileData, LocalNetwork };

// Whether the device has any network at all. It sends nothing: a reachable network may
// still fail a request.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual bool IsReachable() = 0;
    // A desktop's network counts as a local network.
    virtual NetworkKind Kind() {
        return IsReachable() ? NetworkKind::LocalNetwork : NetworkKind::None;
    }
};

}  // namespace engine
