#pragma once
#include "engine/services/IReachability.h"

namespace engine {

// A network state set by hand: the default without a platform (reachable, so nothing
// nags), and the switch tests flip.
class FixedReachability : public IReachability {
public:
    explicit FixedReachability(bool reachable = true) : reachable_(reachable) {}
    bool IsReachable() override { return reachable_; }
    void reachable(bool on) { reachable_ = on; }

private:
    bool reachable_;
};

}  // namespace engine
