/*
 * Turns an object tree into a draw list in drawing order and has the device execute it. Walk
 * records sprites, meshes, sorting groups and canvases as sort entries, and interface graphics and
 * clip changes as one flat run of operations. BuildFrom sorts the entries, Emit plays them back
 * with groups nested, and overlay canvases follow at the end. The working vectors are members that
 * every build clears and refills, so builds must not overlap. Requested pictures take the same
 * path with their own matrix, then are drawn in slices across frames.
 */
#include "engine/view/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numeric>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/MeshRenderer.h"
#include "engine/scene2d/RenderContext.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/scene2d/SpriteQuads.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The screen rectangle around `local` mapped by `m`, on whole pixels.
RectInt ScreenBounds(const Affine2D& m, const UiRect& local) {
    // Starts inside out, so the first corner replaces both extremes.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are mapped, since under rotation any of them can be the outermost.
    for (Vec2 p : {local.min(), local.max(), Vec2{local.x, local.y + local.height},
                   Vec2{local.x + local.width, local.y}}) {
        Vec2 q = m.Apply(p);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    // Rounds outwards so partly covered pixels stay inside: 10.2 to 20.5 becomes x 10, width 11.
    int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

RectInt Intersect(const RectInt& a, const RectInt& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give size zero, not a negative one: 0 to 10 against 20 to 30 has
    // x1 - x0 = -10.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SceneRenderer::SceneRenderer(RenderDevice& device) : device_(device) {
    // Text measures itself through the RenderContext's device, so the device is published there
    // until the destructor releases it.
    RenderContext::SetDevice(&device_);
}

SceneRenderer::~SceneRenderer() {
    RenderContext::ReleaseDevice(&device_);
}

void SceneRenderer::Render(Scene& scene) {
    Camera* cam = Camera::main();
    device_.Clear(cam ? cam->backgroundColor : Color::Black());
    Build(scene, frame_);
    device_.Execute(frame_);
}

void SceneRenderer::Build(Scene& scene, DrawList& list) {
    const Vec2 viewport = device_.ViewportSize();
    Affine2D worldToScreen;
    if (Camera* cam = Camera::main()) {
        cam->viewportSize(viewport);
        worldToScreen = cam->WorldToScreenMatrix();
    } else {
        // No camera: the origin in the middle, ten units from top to bottom.
        float k = viewport.y / 10;
        // The negative k flips y, which grows downwards on screen. At 800 x 600, k is 60 and world
        // (1, 2) lands on (460, 180).
        worldToScreen = {k, 0, 0, -k, viewport.x / 2, viewport.y / 2};
    }
    std::vector<std::pair<GameObject*, Affine2D>> roots;
    for (auto& root : scene.Roots()) roots.emplace_back(root.get(), Affine2D{});
    BuildFrom(roots, worldToScreen, viewport, list);
}

// New requests get their draw lists at once, while drawing may start frames later. With `now`, the
// wait for art and the slicing are skipped, and every pending picture is finished within the call.
void SceneRenderer::ServePictures(PictureRequests& requests, bool now) {
    // Two seconds at the game's pace: art the worker has not made by then is made at once.
    // Without a window the game runs several times faster than the worker sees it, and
    // the win popup's Save picture button looks for the picture for three.
    constexpr int kMostFramesWaited = 120;
    // A frame's share of drawing a picture: on the software renderer one turned page-sized
    // blit alone takes several milliseconds.
    constexpr std::chrono::microseconds kPart{4000};
    for (PictureRequests::Request& r : requests.Take()) {
        GameObject* subject = r.subject.Get();
        // Besides answering requests that cannot be met, this keeps the divisions below from a
        // zero area.
        if (!subject || r.width <= 0 || r.height <= 0 || r.area.w <= 0 || r.area.h <= 0) {
            if (r.done) r.done({});
            continue;
        }
        const float sx = static_cast<float>(r.width) / r.area.w;
        const float sy = static_cast<float>(r.height) / r.area.h;
        // Maps the area's lower left corner to the bottom left pixel corner. An area at (2, 1) of
        // size 4 x 2 in 400 x 200 pixels has scale 100 and offsets -200 and 300, so (2, 1) goes to
        // (0, 200) and (6, 3) to (400, 0).
        const Affine2D areaToPixels{
            sx, 0, 0, -sy, -sx * r.area.x, static_cast<float>(r.height) + sy * r.area.y};
        const Transform* parent = subject->transform().parent();
        // Walk applies the subject's own local matrix, so the root is paired with its parent's
        // world matrix; using the subject's would apply its placement twice.
        const std::pair<GameObject*, Affine2D> root{subject,
                                                    parent ? parent->WorldMatrix() : Affine2D{}};
        PendingPicture& picture = pictures_.emplace_back();
        BuildFrom({&root, 1}, areaToPixels,
                  {static_cast<float>(r.width), static_cast<float>(r.height)}, picture.list);
        picture.request = std::move(r);
    }
    // Pictures behind the front one count their frames too, so their waits overlap. The count
    // passes the limit on the 121st check, and `ready` is never taken back.
    for (PendingPicture& p : pictures_)
        if (!p.ready)
            p.ready = now || ++p.framesWaited > kMostFramesWaited || device_.ArtReadyFor(p.list);
    // Only the oldest draws, one part a frame, so a picture's big blits share out over a
    // few frames and the pictures come out in order.
    while (!pictures_.empty() && pictures_.front().ready) {
        PendingPicture& p = pictures_.front();
        const PictureRequests::Request& r = p.request;
        // Later frames resume the drawing begun here instead of starting over.
        if (!p.started) {
            p.drawing = device_.StartPicture(r.width, r.height, r.background, p.list);
            p.started = true;
        }
        // DrawSome returning false means work is left: a normal call then returns until the next
        // frame, while `now` keeps looping. A null drawing skips the loop and yields an empty
        // buffer.
        while (p.drawing && !p.drawing->DrawSome(now ? std::chrono::microseconds::max() : kPart))
            if (!now) return;
        PixelBuffer pixels = p.drawing ? p.drawing->TakePixels() : PixelBuffer{};
        // The callback is moved out because the pop destroys its entry, after which `p` and `r`
        // must not be used. It runs last, when the queue no longer holds this picture.
        std::function<void(PixelBuffer)> done = std::move(p.request.done);
        pictures_.pop_front();
        if (done) done(std::move(pixels));
        if (!now) return;
    }
}

// Each root comes with the world matrix of its parent. Serial numbers run on across the roots, so
// earlier roots draw first when layer and order are equal.
void SceneRenderer::BuildFrom(std::span<const std::pair<GameObject*, Affine2D>> roots,
                              const Affine2D& worldToScreen, Vec2 viewport, DrawList& list) {
    list.Clear();
    entries_.clear();
    placed_.clear();
    uiOps_.clear();
    overlays_.clear();
    serial_ = 0;
    viewport_ = viewport;
    worldToScreen_ = worldToScreen;
    for (const auto& [root, world] : roots) Walk(*root, world, -1, nullptr);

    // One sort puts every unit's members together, each run in drawing order. The key
    // packs unit, layer, order (16 bits, as sorting orders are) and scene order.
    const int n = static_cast<int>(entries_.size());
    keys_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const SortEntry& e = entries_[static_cast<std::size_t>(i)];
        // Shifts the signed order into unsigned range so the keys compare correctly: -32768
        // becomes 0, 0 becomes 32768 and 32767 becomes 65535.
        auto order = static_cast<std::uint64_t>(std::clamp(e.order, -32768, 32767) + 32768);
        // From the low end: 20 bits of serial, 16 of order, 8 of layer, then the unit. The unit is
        // stored as parent + 1, so the top level, -1, becomes 0 and sorts first.
        keys_[static_cast<std::size_t>(i)] = {
            (static_cast<std::uint64_t>(e.parent + 1) << 44) |
                (static_cast<std::uint64_t>(std::clamp(e.layer, 0, 255)) << 36) | (order << 20) |
                static_cast<std::uint64_t>(e.serial & 0xFFFFF),
            i};
    }
    // Below 2^20 neither the unit nor the serial outgrows its 20 bits, so the packed keys are
    // enough; bigger scenes compare the full values. On equal keys the pair's second member, the
    // entry index, decides, which keeps renderers on one object in component order.
    if (n < (1 << 20) && serial_ < (1 << 20))
        std::sort(keys_.begin(), keys_.end());
    else
        std::sort(keys_.begin(), keys_.end(), [this](const auto& ka, const auto& kb) {
            const SortEntry &a = entries_[static_cast<std::size_t>(ka.second)],
                            &b = entries_[static_cast<std::size_t>(kb.second)];
            return std::tuple(a.parent, a.layer, a.order, a.serial) <
                   std::tuple(b.parent, b.layer, b.order, b.serial);
        });
    sorted_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        sorted_[static_cast<std::size_t>(i)] = keys_[static_cast<std::size_t>(i)].second;
    // Counting at parent + 2 and then summing makes slot k the start of the run for parent k - 1,
    // and slot k + 1 its end. For parents -1, 0, 0, -1 the result is 0, 2, 4, 4, 4, 4: the top
    // level owns positions 0 and 1 of `sorted_`, and entry 0 owns 2 and 3.
    firstChild_.assign(static_cast<std::size_t>(n) + 2, 0);
    for (const SortEntry& e : entries_) ++firstChild_[static_cast<std::size_t>(e.parent + 2)];
    for (std::size_t k = 1; k < firstChild_.size(); ++k) firstChild_[k] += firstChild_[k - 1];
    Emit(list, -1, sorted_, firstChild_);

    // Overlays come after all other entries and compare by order and scene order alone; their
    // layer and any sorting group around them play no part.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const SortEntry& a, const SortEntry& b) {
                         return a.order != b.order ? a.order < b.order : a.serial < b.serial;
                     });
    for (const SortEntry& e : overlays_) EmitUi(list, e.payload, e.payloadEnd);
}

// `parent` is the index of the enclosing group's entry, or -1 at the top level; `canvas` is the
// enclosing canvas's state, or null outside one. An object takes its serial before its children,
// so at equal layer and order it draws before them. An inactive object drops its whole subtree.
void SceneRenderer::Walk(GameObject& g, const Affine2D& parentWorld, int parent,
                         CanvasState* canvas) {
    if (!g.activeInHierarchy()) return;
    Canvas* rootCanvas = nullptr;
    SortingGroup* group = nullptr;
    for (auto& c : g.Components()) {
        Component* comp = c.get();
        ComponentKind kind = KindOf(*comp);
        // Inside an outer canvas a further one is passed over, and its graphics join the outer
        // canvas's run.
        if (kind == ComponentKind::Canvas && !canvas && !rootCanvas && comp->enabled())
            rootCanvas = static_cast<Canvas*>(comp);
        else if (kind == ComponentKind::SortingGroup && !group && comp->enabled())
            group = static_cast<SortingGroup*>(comp);
    }
    Transform& t = g.transform();
    // A screen canvas is placed by the screen, whatever its parents do.
    const bool onScreen = rootCanvas && rootCanvas->renderMode != RenderMode::WorldSpace;
    const Affine2D world = onScreen ? t.LocalMatrix() : parentWorld * t.LocalMatrix();
    const int serial = serial_++;
    if (group) {
        entries_.push_back(
            {group->sortingLayerIndex(), group->sortingOrder, serial, parent, Kind::Group, 0, 0});
        // From here on this object's own renderers and its descendants sort inside the group. The
        // index stays valid because entries are only appended during the walk.
        parent = static_cast<int>(entries_.size()) - 1;
    }
    CanvasState own;
    const std::size_t firstOp = uiOps_.size();
    if (rootCanvas) {
        own.base = rootCanvas->renderMode == RenderMode::WorldSpace ? worldToScreen_
                                                                    : rootCanvas->CanvasToScreen();
        // `own` lives in this call's frame, so the pointer is good only for the recursion below.
        canvas = &own;
    }
    const Affine2D toScreen = (canvas ? canvas->base : worldToScreen_) * world;

    // A second pass, because a SortingGroup listed after a renderer must already have changed
    // `parent`.
    for (auto& c : g.Components()) {
        Component* comp = c.get();
        ComponentKind kind = KindOf(*comp);
        if (kind != ComponentKind::SpriteRenderer && kind != ComponentKind::MeshRenderer) continue;
        if (!comp->enabled()) continue;
        auto* r = static_cast<Renderer*>(comp);
        // A mesh can take its layer and order from another renderer, but the mesh itself is still
        // what gets placed and drawn.
        const Renderer& sorting = kind == ComponentKind::MeshRenderer
                                      ? static_cast<MeshRenderer*>(comp)->SortingSource()
                                      : *r;
        // The payload is the slot in `placed_` that the next push fills, so this push has to come
        // first.
        entries_.push_back({sorting.sortingLayerIndex(), sorting.sortingOrder, serial, parent,
                            kind == ComponentKind::SpriteRenderer ? Kind::Sprite : Kind::Mesh,
                            static_cast<int>(placed_.size()), 0});
        placed_.push_back({r, toScreen});
    }

    // VisitUi changes the shared canvas state for this object and its subtree; the values saved
    // here are put back afterwards so that siblings do not inherit them.
    CanvasGroup::Effect effectBefore;
    std::optional<RectInt> clipBefore;
    std::size_t targetsBefore = 0;
    if (canvas) {
        effectBefore = canvas->effect;
        clipBefore = canvas->clip;
        targetsBefore = canvas->clipTargets.size();
        VisitUi(g, toScreen, *canvas);
    }
    for (int i = 0; i < t.childCount(); ++i)
        Walk(t.GetChild(i).gameObject(), world, parent, canvas);
    if (canvas) {
        // Playback needs the old clip back as well: the operation carries the outer rectangle, or
        // none to clear clipping.
        if (canvas->clip != clipBefore) uiOps_.push_back({nullptr, {}, 0, clipBefore});
        canvas->clip = clipBefore;
        canvas->effect = effectBefore;
        canvas->clipTargets.resize(targetsBefore);
    }
    if (rootCanvas) AddCanvasEntry(*rootCanvas, parent, serial, firstOp);
}

// Updates the canvas state before recording this object's graphics, so its own clip and group
// effect cover them too.
void SceneRenderer::VisitUi(GameObject& g, const Affine2D& toScreen, CanvasState& canvas) {
    Transform* self = &g.transform();
    bool clipsHere = false;
    auto& targets = canvas.clipTargets;
    // A ScrollRect higher up has named this object as its view; it is taken off the list once
    // found.
    if (auto it = std::find(targets.begin(), targets.end(), self); it != targets.end()) {
        clipsHere = true;
        targets.erase(it);
    }
    bool grouped = false;
    for (auto& c : g.Components()) {
        ComponentKind kind = KindOf(*c);
        if (kind == ComponentKind::CanvasGroup) {
            grouped = true;
        } else if (kind == ComponentKind::ScrollRect && c->enabled()) {
            RectTransform* view = static_cast<ScrollRect*>(c.get())->ViewRect();
            if (view == self)
                clipsHere = true;
            else if (view)
                targets.push_back(view);
        }
    }
    if (grouped) canvas.effect = CanvasGroup::Enter(g, canvas.effect);
    auto* rt =
        KindOf(*self) == ComponentKind::RectTransform ? static_cast<RectTransform*>(self) : nullptr;
    if (clipsHere && rt) {
        RectInt r = ScreenBounds(toScreen, rt->rect());
        // A nested view can only narrow the clip around it.
        if (canvas.clip) r = Intersect(r, *canvas.clip);
        canvas.clip = r;
        uiOps_.push_back({nullptr, {}, 0, r});
    }
    // A fully transparent object records no graphics, but its clip operation is already in the run
    // and its children are still walked.
    if (!rt || canvas.effect.alpha <= 0) return;
    for (auto& c : g.Components()) {
        ComponentKind kind = KindOf(*c);
        if ((kind == ComponentKind::Image || kind == ComponentKind::Text ||
             kind == ComponentKind::MeshImage) &&
            c->enabled())
            uiOps_.push_back({static_cast<const Graphic*>(c.get()), toScreen, canvas.effect.alpha,
                              std::nullopt});
    }
}

// Must run after the canvas's subtree has been walked: the operations from `firstOp` to the
// present end of `uiOps_` are taken as its content.
void SceneRenderer::AddCanvasEntry(Canvas& c, int parent, int serial, std::size_t firstOp) {
    SortEntry e{c.sortingLayerIndex(),
                c.sortingOrder,
                serial,
                parent,
                Kind::Canvas,
                static_cast<int>(firstOp),
                static_cast<int>(uiOps_.size())};
    if (c.renderMode == RenderMode::ScreenSpaceOverlay)
        overlays_.push_back(e);
    else
        entries_.push_back(e);
}

// Emits one unit's run in sorted order. A group's whole content comes out before its next sibling,
// so nothing outside the group can be drawn between its members.
void SceneRenderer::Emit(DrawList& list, int parent, const std::vector<int>& sorted,
                         const std::vector<int>& firstChild) const {
    auto k = static_cast<std::size_t>(parent + 1);
    for (int i = firstChild[k]; i < firstChild[k + 1]; ++i) {
        int index = sorted[static_cast<std::size_t>(i)];
        const SortEntry& e = entries_[static_cast<std::size_t>(index)];
        if (e.kind == Kind::Group)
            Emit(list, index, sorted, firstChild);
        else
            EmitEntry(list, e);
    }
}

void SceneRenderer::EmitEntry(DrawList& list, const SortEntry& e) const {
    switch (e.kind) {
        case Kind::Sprite: {
            const Placed& p = placed_[static_cast<std::size_t>(e.payload)];
            EmitSprite(list, *static_cast<const SpriteRenderer*>(p.renderer), p.toScreen);
            break;
        }
        case Kind::Mesh: {
            const Placed& p = placed_[static_cast<std::size_t>(e.payload)];
            EmitMesh(list, *static_cast<const MeshRenderer*>(p.renderer), p.toScreen);
            break;
        }
        case Kind::Canvas:
            EmitUi(list, e.payload, e.payloadEnd);
            break;
        case Kind::Group:
            break;
    }
}

void SceneRenderer::EmitSprite(DrawList& list, const SpriteRenderer& r, const Affine2D& m) const {
    if (!r.sprite.HasArt() || r.color.a <= 0) return;
    // The flip is multiplied on the right, so it mirrors in local space, about the object's
    // origin, before placement.
    Affine2D flipped = m;
    if (r.flipX || r.flipY)
        flipped = m * Affine2D{r.flipX ? -1.f : 1.f, 0, 0, r.flipY ? -1.f : 1.f, 0, 0};
    AddSpriteQuads(list, flipped, r.LocalBounds(), r.sprite, r.drawMode,
                   1.f / r.sprite.pixelsPerUnit, r.color);
}

void SceneRenderer::EmitMesh(DrawList& list, const MeshRenderer& r, const Affine2D& m) const {
    const Color color = r.DrawColor();
    if (color.a <= 0) return;
    EmitTriangles(list, r, "MeshRenderer", color, m);
}

template <class M>
void SceneRenderer::EmitTriangles(DrawList& list, const M& mesh, const char* kind, Color tint,
                                  const Affine2D& toScreen) const {
    // An empty mesh is passed over quietly; only malformed indices are reported.
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
    if (!mesh.IsWellFormed()) {
        // The flag limits the log to one message per mesh, not one per frame.
        if (!mesh.reportedBadMesh_)
            Log::ErrorF(
                "{} on '{}': {} indices for {} vertices are not whole "
                "triangles of existing vertices; not drawn",
                kind, mesh.gameObject().name(), mesh.indices.size(), mesh.vertices.size());
        mesh.reportedBadMesh_ = true;
        return;
    }
    scratch_.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Colours and uv may be shorter than the vertices: a vertex without a colour takes the
        // plain tint, and one without uv a default coordinate.
        Color c = i < mesh.colors.size() ? Tint(mesh.colors[i], tint) : tint;
        scratch_[i] = {toScreen.Apply(mesh.vertices[i]), i < mesh.uv.size() ? mesh.uv[i] : Vec2{},
                       c};
    }
    list.AddGeometry(mesh.texture.Texture(), scratch_, mesh.indices);
}

void SceneRenderer::EmitText(DrawList& list, const Text& t, const Affine2D& m, Color tint) const {
    // EmitUi has already skipped graphics without a RectTransform, so `rt` is used unchecked.
    RectTransform* rt = t.rectTransform();
    // The length of the mapped x axis gives pixels per canvas unit, the same measure Text fits its
    // size with.
    float scale = Vec2{m.a, m.b}.Length();
    if (t.text.empty() || scale <= 0) return;
    UiRect box = rt->rect();
    TextureHandle tex = device_.RenderText(t.Shown(), t.StyleAt(scale, t.wrap ? box.width : 0));
    Vec2 px = device_.TextureSize(tex);
    if (px.x <= 0 || px.y <= 0) return;
    // Back from pixels to canvas units, in which the box is given.
    Vec2 size = px / scale;
    Vec2 f = AnchorFraction(t.alignment);
    // Shares out the spare room by the anchor. Text of 120 x 20 in a 200 x 50 box, UpperCenter
    // (0.5, 1), is shifted by 40 and 30.
    UiRect at{box.x + (box.width - size.x) * f.x, box.y + (box.height - size.y) * f.y, size.x,
              size.y};
    QuadCommand q = QuadFor(m, at, tex, std::nullopt, tint);
    // Upright text keeps its raster's size, one texel per pixel, so its glyphs stay sharp.
    if (q.rotation == 0) {
        q.dest.w = px.x;
        q.dest.h = px.y;
    }
    list.AddQuad(q);
}

void SceneRenderer::EmitUi(DrawList& list, int begin, int end) const {
    for (int i = begin; i < end; ++i) {
        const UiOp& op = uiOps_[static_cast<std::size_t>(i)];
        // An operation without a graphic changes the clip for those after it.
        if (!op.graphic) {
            if (op.clip)
                list.SetClip(*op.clip);
            else
                list.ClearClip();
            continue;
        }
        RectTransform* rt = op.graphic->rectTransform();
        if (!rt) continue;
        Color tint = Tint(op.graphic->color, op.graphic->stateTint());
        // The factors multiply: colour alpha 0.8, state tint 0.5 and group alpha 0.5 give 0.2.
        tint.a *= op.alpha;
        if (tint.a <= 0) continue;
        const ComponentKind kind = KindOf(*op.graphic);
        if (kind == ComponentKind::Image) {
            auto* image = static_cast<const Image*>(op.graphic);
            // The scale is 100 times the one EmitSprite passes: at 100 pixels per unit, 1 here
            // against 0.01 there.
            AddSpriteQuads(list, op.toScreen, rt->rect(), image->sprite, image->type,
                           100.f / image->sprite.pixelsPerUnit, tint);
        } else if (kind == ComponentKind::MeshImage) {
            EmitTriangles(list, *static_cast<const MeshImage*>(op.graphic), "MeshImage", tint,
                          op.toScreen);
        } else {
            // VisitUi records images, mesh images and texts only, so what remains is a Text; a new
            // kind added there needs its own branch here.
            EmitText(list, *static_cast<const Text*>(op.graphic), op.toScreen, tint);
        }
    }
}

}  // namespace engine
