#pragma once
#include "engine/core/Math.h"

namespace engine {

// One pointer as the event system passes it on: screen positions are viewport pixels,
// origin top-left, y down.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // since the last event of this pointer
};

// An element that follows a pointer dragged across it (a scroll view, a slider). The event
// system starts a drag once the pointer moved past its threshold from where it went down,
// and ends it when the pointer goes up (or the element vanishes).
class DragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent& e) = 0;

protected:
    ~DragHandler() = default;
};

}  // namespace engine
