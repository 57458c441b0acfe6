#pragma once
#include "engine/core/Component.h"
#include "engine/core/UiRect.h"

namespace engine {

class RectTransform;

// A component that sets its own rectangle (anchors, offsets, scale) during the layout
// phase, from its parent's fresh rectangle, just before the rectangle is placed: no frame
// shows it out of place.
class RectController : public Component {
public:
    virtual void Control(RectTransform& self, const UiRect& parentRect) = 0;
};

}  // namespace engine
