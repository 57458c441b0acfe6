#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/view/PictureRequests.h"

namespace engine {

class Canvas;
class Graphic;
class MeshRenderer;
class Renderer;
class SpriteRenderer;
class Text;

// Turns the scene into a frame's draw list, as the main camera sees it:
// - world renderers (sprites, meshes) and canvases drawn by a camera or in the world sort
//   by sorting layer, then sorting order, then scene order; a SortingGroup sorts its
//   whole subtree as one unit at its own layer and order, and its members among
//   themselves the same way; a canvas is one unit at its layer and order;
// - then overlay canvases by sortingOrder (then scene order);
// - inside a canvas, elements in hierarchy order; CanvasGroups multiply alpha; a
//   ScrollRect clips its viewport with the device's clip rectangle.
// Inactive objects and disabled components draw nothing. Root canvases are laid out for
// the device's viewport first. While it lives, its device is the RenderContext's.
class SceneRenderer {
public:
    explicit SceneRenderer(RenderDevice& device);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Refills `list` with `scene`'s frame.
    void Build(Scene& scene, DrawList& list);
    // Clears the device with the main camera's background, builds and executes the frame.
    void Render(Scene& scene);
    // Draws the waiting pictures off-screen and hands them over in the order asked (see
    // PictureRequests). A picture is the subject as it stood when asked; it is drawn once
    // the device has its art at the picture's size, so no frame waits for a raster, or
    // after about two seconds, a few milliseconds of it a frame; all at once when `now`
    // (quitting).
    void ServePictures(PictureRequests& requests, bool now = false);

private:
    enum class Kind : unsigned char { Sprite, Mesh, Group, Canvas };
    struct SortEntry {
        int layer, order, serial, parent;
        Kind kind;
        int payload;  // sprites_/meshes_ index, or the first UI op of a canvas
        int payloadEnd;
    };
    struct Placed {
        const Renderer* renderer;
        Affine2D toScreen;
    };
    struct UiOp {
        const Graphic* graphic;  // none: a clip change
        Affine2D toScreen;
        float alpha;
        std::optional<RectInt> clip;
    };
    struct PendingPicture {
        PictureRequests::Request request;
        DrawList list;
        int framesWaited = 0;
        bool ready = false;  // its art is, or it waited long enough
        bool started = false;
        std::unique_ptr<PictureDrawing> drawing;  // draws `list`: none when the device cannot
    };
    struct CanvasState {
        Affine2D base;  // the canvas's world space to the screen
        CanvasGroup::Effect effect;
        std::optional<RectInt> clip;
        std::vector<const Transform*> clipTargets;  // viewports yet to be entered
    };

    // Fills `list` from `roots` (each under the world matrix given with it), seen through
    // `worldToScreen` on a screen of `viewport`.
    void BuildFrom(std::span<const std::pair<GameObject*, Affine2D>> roots,
                   const Affine2D& worldToScreen, Vec2 viewport, DrawList& list);
    void Walk(GameObject& g, const Affine2D& parentWorld, int parent, CanvasState* canvas);
    void AddCanvasEntry(Canvas& c, int parent, int serial, std::size_t firstOp);
    void VisitUi(GameObject& g, const Affine2D& toScreen, CanvasState& canvas);
    void Emit(DrawList& list, int parent, const std::vector<int>& sorted,
              const std::vector<int>& firstChild) const;
    void EmitEntry(DrawList& list, const SortEntry& e) const;
    void EmitUi(DrawList& list, int begin, int end) const;
    void EmitSprite(DrawList& list, const SpriteRenderer& r, const Affine2D& m) const;
    void EmitMesh(DrawList& list, const MeshRenderer& r, const Affine2D& m) const;
    void EmitText(DrawList& list, const Text& t, const Affine2D& m, Color tint) const;
    // A MeshRenderer's or MeshImage's triangles, each vertex colour times `tint`; a mesh
    // that is not whole triangles is reported once and not drawn.
    template <class M>
    void EmitTriangles(DrawList& list, const M& mesh, const char* kind, Color tint,
                       const Affine2D& toScreen) const;

    RenderDevice& device_;
    Affine2D worldToScreen_;
    Vec2 viewport_;
    int serial_ = 0;
    std::vector<SortEntry> entries_;
    std::vector<Placed> placed_;
    std::vector<UiOp> uiOps_;
    std::vector<SortEntry> overlays_;
    mutable std::vector<Vertex> scratch_;
    std::vector<std::pair<std::uint64_t, int>> keys_;
    std::vector<int> sorted_, firstChild_;
    DrawList frame_;
    std::deque<PendingPicture> pictures_;  // a deque: a drawing keeps its list's address
};

}  // namespace engine
