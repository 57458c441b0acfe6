/*
 * Lays out a canvas and converts points between its tree and the screen. UpdateLayout fits a
 * screen canvas to the screen and stores the size and scale, then places the tree below; the
 * conversions rely on that stored size, so they follow the last layout. They work through the
 * outermost enabled canvas, which RootOf finds.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    // The climb goes on past the first hit, so the last canvas found, the outermost, wins.
    for (const GameObject* g = &object; g; g = g->ParentObject())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

// A disabled canvas is not a root, since RootOf passes over it.
bool Canvas::isRootCanvas() const {
    return RootOf(gameObject()) == this;
}

namespace {
// Shared by all canvases; starting at 1 keeps 0 from matching a layout.
std::uint64_t g_layoutGeneration = 1;
}  // namespace

std::uint64_t Canvas::LayoutGeneration() {
    return g_layoutGeneration;
}

void Canvas::UpdateLayout(Vec2 screenSize) {
    ++g_layoutGeneration;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) {
        if (!reportedPlainTransform_)
            Log::ErrorF("Canvas '{}' has a plain transform; give it a \"rect\" to lay it out",
                        gameObject().name());
        reportedPlainTransform_ = true;
        return;
    }
    screen_ = screenSize;
    if (renderMode != RenderMode::WorldSpace) {
        auto* scaler = gameObject().GetComponent<CanvasScaler>();
        scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFor(screenSize) : 1.f;
        // A screen canvas covers the screen: pixels, y up from the bottom-left corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        // Divided here and multiplied back by the local scale: at scale 2 a 1080 x 1920 screen
        // gives a 540 x 960 rect that still covers it.
        rt->sizeDelta = screenSize / scaleFactor_;
        rt->anchoredPosition = screenSize / 2;
        rt->localEulerAngles({});
        rt->localScale({scaleFactor_, scaleFactor_, 1});
    } else {
        scaleFactor_ = 1;
    }
    LayoutUtility::LayoutTree(*rt);
}

Affine2D Canvas::CanvasToScreen() const {
    if (renderMode == RenderMode::WorldSpace) {
        if (Camera* cam = Camera::main()) return cam->WorldToScreenMatrix();
        return {};
    }
    // Flips y: on a 1920 pixel high screen, y = 0 at the bottom becomes 1920 and the top becomes
    // 0.
    return {1, 0, 0, -1, 0, screen_.y};
}

Affine2D Canvas::LocalToScreen(const Transform& t) {
    Canvas* root = RootOf(t.gameObject());
    Affine2D world = t.WorldMatrix();
    // A screen canvas is placed by the screen, whatever its parents do.
    if (root && root->renderMode != RenderMode::WorldSpace)
        if (Transform* above = root->transform().parent())
            world = above->WorldMatrix().Inverse() * world;
    return root ? root->CanvasToScreen() * world : world;
}

bool Canvas::ScreenToLocal(const Transform& t, Vec2 screen, Vec2& local) {
    if (!RootOf(t.gameObject())) return false;
    Affine2D m = LocalToScreen(t);
    // A transform scaled to zero has no inverse; `local` is then left untouched.
    if (m.Determinant() == 0) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

}  // namespace engine
