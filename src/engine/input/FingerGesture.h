#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/input/Finger.h"
#include "engine/input/FingerFilter.h"

namespace engine {

// Base of the gesture components: picks this frame's fingers by its filter. A gesture
// acts in Update, so a disabled one leaves its object alone.
class FingerGesture : public Component {
public:
    FingerFilter use;

    template <class O>
    static void Describe(Fields<O>& f) {
        f("use", &FingerGesture::use);
    }

protected:
    // The fingers this gesture listens to this frame; with requireStartedOnObject only
    // those whose down hit this object's collider.
    std::vector<const Finger*> UsedFingers() const;
};

}  // namespace engine
