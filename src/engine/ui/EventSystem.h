#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Canvas;
class Selectable;

// Routes pointers to the interface. The input layer calls PointerDown / PointerMove /
// PointerUp with viewport pixels (origin top-left, y down). Each pointer is bound to the
// element that took its down: a press goes to the nearest Selectable at or above the
// top-most raycast target under it, a drag (once the pointer moved `dragThreshold` pixels)
// to the nearest ScrollRect or Slider there. A click fires when down and up land on the
// same Selectable and no drag took the pointer away. A second down for a pointer that is
// already down counts as a lost up first (no click).
// Hit tests use the layout of the last canvas update (the frame the player saw), and the
// canvases that were there then. A mouse resting in place is not looked under again.
// Prefab fields: dragThreshold.
class EventSystem : public Component {
public:
    float dragThreshold = 10;

    static void Describe(Fields<EventSystem>& f) {
        f("dragThreshold", &EventSystem::dragThreshold);
    }

    // The enabled event system that was enabled last, or none.
    static EventSystem* current();

    // Objects with a raycast-target graphic under `screen`, top-most first. Graphics under
    // a CanvasGroup that does not block raycasts, or clipped away by a scroll view, are
    // not hit.
    std::vector<GameObject*> RaycastAll(Vec2 screen) const;
    GameObject* Raycast(Vec2 screen) const;
    // True when `screen` is over an element of the interface.
    bool IsPointerOverGameObject(Vec2 screen) const { return Raycast(screen) != nullptr; }
    // True while pointer `pointerId` is down and its down was over the interface.
    bool IsPointerOverGameObject(int pointerId) const;

    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    // The mouse resting at `screen` with no button held: the Selectable under it shows
    // its hover tint, the one it left loses it.
    void Hover(Vec2 screen);
    // A wheel turn at `screen`: the nearest scroll view there scrolls.
    void Scroll(Vec2 screen, float delta);
    // Ends every pointer without clicks (focus lost, screen changed).
    void CancelAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEvent event;
        Ref<GameObject> downOn;
        Ref<Selectable> press;
        Ref<Component> drag;  // a component that is a DragHandler
        bool dragging = false;
        bool clickable = false;
    };

public:
    // A root canvas as hit tests see it this frame.
    struct CanvasHit {
        Ref<Canvas> canvas;  // empty when squashed flat
        Affine2D screenToCanvas;
        int serial;  // scene order
    };

private:
    void Release(Pointer& p, Vec2 screen, bool allowClick);
    // The active root canvases in drawing order, found once per frame.
    const std::vector<CanvasHit>& Canvases() const;

    std::map<int, Pointer> pointers_;
    Ref<Selectable> hovered_;
    std::optional<Vec2> hoverAt_;  // where the resting pointer was last looked under
    mutable std::vector<CanvasHit> canvases_;
    mutable std::uint64_t canvasesLayout_ = 0;  // the layout they were found for
};

}  // namespace engine
