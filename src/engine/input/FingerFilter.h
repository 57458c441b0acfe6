#pragma once
#include "engine/data/Fields.h"

namespace engine {

// Which fingers a gesture listens to.
struct FingerFilter {
    bool ignoreStartedOverGui = true;
    int requiredFingerCount = 0;          // 0: any number; otherwise exactly this many
    bool requireStartedOnObject = false;  // only fingers whose down hit the gesture's object

    static void Describe(Fields<FingerFilter>& f) {
        f("ignoreStartedOverGui", &FingerFilter::ignoreStartedOverGui)(
            "requiredFingerCount", &FingerFilter::requiredFingerCount)(
            "requireStartedOnObject", &FingerFilter::requireStartedOnObject);
    }
};

}  // namespace engine
