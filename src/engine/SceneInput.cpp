/*
 * Fills the input layer's hooks with functions that ask the scene for answers. The lambdas capture
 * nothing: the main camera and the current event system are looked up at each call, so either may
 * appear, change or vanish after the hooks are set. With no event system, pointer, hover and wheel
 * events are dropped.
 */
#include "engine/SceneInput.h"

#include <tuple>

#include "engine/input/Collider2D.h"
#include "engine/input/InputHooks.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// (layer, order) of the sprite that shows a collider, or the lowest place without one.
std::tuple<int, int> DrawPlace(const Collider2D& c) {
    if (auto* r = c.gameObject().GetComponent<SpriteRenderer>())
        return {r->sortingLayerIndex(), r->sortingOrder};
    return {-1, 0};
}

}  // namespace

void ConnectInputToScene(InputHooks& hooks) {
    hooks.screenToWorld = [](Vec2 screen) {
        Camera* cam = Camera::main();
        // Without a main camera the screen point passes through unchanged.
        return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
    };
    hooks.isOverInterface = [](Vec2 screen) {
        EventSystem* es = EventSystem::current();
        return es && es->IsPointerOverGameObject(screen);
    };
    hooks.forwardPointer = [](PointerPhase phase, std::int64_t finger, Vec2 screen) {
        EventSystem* es = EventSystem::current();
        if (!es) return;
        int id = static_cast<int>(finger);
        switch (phase) {
            case PointerPhase::Down:
                es->PointerDown(id, screen);
                break;
            case PointerPhase::Move:
                es->PointerMove(id, screen);
                break;
            case PointerPhase::Up:
                es->PointerUp(id, screen);
                break;
        }
    };
    hooks.forwardHover = [](Vec2 screen) {
        if (EventSystem* es = EventSystem::current()) es->Hover(screen);
    };
    hooks.forwardWheel = [](Vec2 screen, float delta) {
        if (EventSystem* es = EventSystem::current()) es->Scroll(screen, delta);
    };
    hooks.isAbove = [](const Collider2D& a, const Collider2D& b) {
        // Tuples compare the layer first, then the order: (2, 0) is above (1, 50). Equal places
        // are not above each other.
        return DrawPlace(a) > DrawPlace(b);
    };
}

}  // namespace engine
