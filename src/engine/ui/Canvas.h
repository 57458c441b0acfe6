#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/scene2d/SortingLayers.h"

namespace engine {

class RectTransform;

// ScreenSpaceOverlay: sized to the screen, drawn after the world in sortingOrder.
// ScreenSpaceCamera: sized to the screen, but drawn among the world's renderers at its
// sorting layer and order. WorldSpace: placed by its own transform in world units and
// drawn through the main camera, sorted like the world too.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <>
struct EnumNames<RenderMode> {
    static constexpr std::array<std::pair<std::string_view, RenderMode>, 3> values{
        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
         {"WorldSpace", RenderMode::WorldSpace}}};
};

// The root of an interface tree. Its object must carry a RectTransform (a "rect" key in
// a prefab, or UseTransform<RectTransform>() in code); so do all objects below it.
// Children draw in hierarchy order, later ones on top. A canvas below another canvas is
// part of the outer one.
// Prefab fields: renderMode, sortingLayerName (or sortingLayer), sortingOrder.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void Describe(Fields<Canvas>& f) {
        f("renderMode", &Canvas::renderMode)("sortingLayerName", &Canvas::sortingLayerName)(
            "sortingLayer", &Canvas::sortingLayerName)("sortingOrder", &Canvas::sortingOrder);
    }

    int sortingLayerIndex() const { return layer_.Of(sortingLayerName); }
    bool isRootCanvas() const;
    // The outermost enabled canvas at or above `object`, or none.
    static Canvas* RootOf(const GameObject& object);

    // Sizes a screen canvas for `screenSize` pixels, runs content-size fitters and layout
    // groups, and places every RectTransform below. The engine calls it each frame after
    // LateUpdate (Engine::LayOut); drawing only reads what it placed.
    void UpdateLayout(Vec2 screenSize);
    // A number that grows with every canvas layout, so hit tests know theirs is stale.
    static std::uint64_t LayoutGeneration();
    // The scale the CanvasScaler chose at the last update (1 without one).
    float scaleFactor() const { return scaleFactor_; }
    Vec2 screenSize() const { return screen_; }
    // From the canvas's world space (pixels y up for screen canvases, world units for a
    // world canvas) to viewport pixels.
    Affine2D CanvasToScreen() const;
    // From `t`'s local space to viewport pixels, through its root canvas.
    static Affine2D LocalToScreen(const Transform& t);
    // The point of the screen in `t`'s local space; false when `t` is on no canvas.
    static bool ScreenToLocal(const Transform& t, Vec2 screen, Vec2& local);

private:
    SortingLayerIndex layer_;
    bool reportedPlainTransform_ = false;
    float scaleFactor_ = 1;
    Vec2 screen_{1080, 1920};
};

}  // namespace engine
