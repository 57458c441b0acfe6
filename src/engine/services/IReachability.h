#pragma once

namespace engine {

// Whether the device has any network at all. It sends nothing: a reachable network may
// still fail a request.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual bool IsReachable() = 0;
};

}  // namespace engine
