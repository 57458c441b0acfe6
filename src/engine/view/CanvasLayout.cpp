/*
 * Walks active objects depth first from the scene's roots and hands the screen size to the first
 * enabled canvas on each path.
 */
#include "engine/view/CanvasLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKind.h"

namespace engine {
namespace {

void LayOut(GameObject& g, Vec2 screenSize) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.Components())
        if (KindOf(*c) == ComponentKind::Canvas && c->enabled()) {
            // The descent ends here; a disabled canvas does not end it, so its children are
            // searched.
            static_cast<Canvas&>(*c).UpdateLayout(screenSize);
            return;
        }
    Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) LayOut(t.GetChild(i).gameObject(), screenSize);
}

}  // namespace

void LayOutCanvases(Scene& scene, Vec2 screenSize) {
    for (auto& root : scene.Roots()) LayOut(*root, screenSize);
}

}  // namespace engine
