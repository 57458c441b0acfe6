/*
 * Gives a sprite an outline, splits that outline along a line and spreads the pieces over this
 * object and further ones. EnsureShape derives the uncut outline, the texture mapping and the
 * collider points, and leaves them alone while cut_ is set. Slice has the outline split, gets an
 * object per further piece, and passes each piece through TakeCut, which stores it and ends in
 * RebuildMesh to swap the sprite for a mesh. ResetCut undoes this and derives the shape afresh.
 */
#include "engine/slicing/Sliceable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "engine/geometry/OutlineTracer.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene2d/MeshRenderer.h"
#include "engine/scene2d/RenderContext.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace engine {
namespace {

constexpr int kTraceWidth = 512;  // traced no finer than this many pixels across

Polygon RectOutline(const UiRect& r) {
    return {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
}

UiRect BoundsOf(const Polygon& p) {
    Rect b = Bounds(p);
    return {b.x, b.y, b.w, b.h};
}

}  // namespace

void Sliceable::Awake() {
    if (!gameObject().GetComponent<MeshRenderer>()) gameObject().AddComponent<MeshRenderer>();
    if (!gameObject().GetComponent<PolygonCollider2D>())
        gameObject().AddComponent<PolygonCollider2D>();
}

const Polygon& Sliceable::polygon() {
    EnsureShape();
    return polygon_;
}

// Picks the outline in order of preference: the one set by hand, then one traced from the art,
// then the plain rectangle of the sprite's bounds.
Polygon Sliceable::ShapeOfSprite(const SpriteRenderer& sprite) const {
    const UiRect bounds = sprite.LocalBounds();
    if (!outline.empty()) return outline;
    RenderDevice* device = RenderContext::Device();
    const Vec2 px = sprite.sprite.PixelSize();
    if (device && !sprite.sprite.rect && px.x > 0 && bounds.width > 0 && bounds.height > 0) {
        // Art 2000 pixels wide is requested at 512, art 200 wide at 200.
        PixelBuffer art =
            device->ArtPixels(sprite.sprite.path, std::min(kTraceWidth, static_cast<int>(px.x)));
        OutlineTracer tracer;
        // Clamped before the narrowing cast, since 256 would wrap to 0 in a byte.
        tracer.threshold = static_cast<std::uint8_t>(std::clamp(alphaThreshold, 1, 255));
        tracer.tolerance = outlineTolerance;
        Polygon traced = tracer.Trace(art);
        // Fewer than three points enclose no area, so such a trace falls through to the rectangle.
        if (traced.size() >= 3) {
            // Pixel rows run downwards while local y runs upwards, hence the flip: with art 100
            // high and bounds from y -1 with height 2, row 25 lands at -1 + 0.75 * 2 = 0.5.
            for (Vec2& p : traced)
                p = {bounds.x + p.x / float(art.width) * bounds.width,
                     bounds.y + (1 - p.y / float(art.height)) * bounds.height};
            return traced;
        }
    }
    return RectOutline(bounds);
}

// Works once per sprite path. Changing outline or the trace settings later has no effect until the
// path changes or ResetCut clears shaped_.
void Sliceable::EnsureShape() {
    if (cut_) return;
    auto* sprite = gameObject().GetComponent<SpriteRenderer>();
    const std::string& path = sprite ? sprite->sprite.path : std::string();
    if (shaped_ && shapedFor_ == path) return;
    shaped_ = true;
    shapedFor_ = path;
    polygon_ = sprite ? ShapeOfSprite(*sprite) : outline;
    UiRect local = sprite ? sprite->LocalBounds() : BoundsOf(polygon_);
    // A sprite without a size would give an empty source rectangle, so the outline's own bounds
    // stand in.
    if (local.width <= 0 || local.height <= 0) local = BoundsOf(polygon_);
    uv_ = {local, sprite ? sprite->sprite.UvRect() : Rect{0, 0, 1, 1}};
    if (auto* collider = gameObject().GetComponent<PolygonCollider2D>())
        collider->points = polygon_;
}

// Both flags must be cleared before the closing EnsureShape, which would otherwise return early
// and keep the piece's outline. The mesh is emptied because the sprite draws again.
void Sliceable::ResetCut() {
    cut_ = false;
    shaped_ = false;
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->enabled(true);
    if (auto* mesh = gameObject().GetComponent<MeshRenderer>()) {
        mesh->standInFor = {};
        mesh->vertices.clear();
        mesh->uv.clear();
        mesh->indices.clear();
    }
    EnsureShape();
}

// Resetting first makes uv_ span the whole picture again; passing itself as the source then makes
// TakeCut skip the copying of transform and sprite.
void Sliceable::ShowCut(const Polygon& piece) {
    ResetCut();
    TakeCut(piece, *this);
}

void Sliceable::LateUpdate() {
    EnsureShape();  // a new picture gets its outline before anyone cuts it
}

bool Sliceable::Slice(Vec2 from, Vec2 to) {
    if (!enabled() || !gameObject().activeInHierarchy()) return false;
    EnsureShape();
    // The outline is in local space, so both ends of the cut are brought there too.
    const Affine2D toLocal = transform().WorldMatrix().Inverse();
    std::vector<Polygon> pieces =
        PolygonSplitter().Split(polygon_, toLocal.Apply(from), toLocal.Apply(to));
    if (pieces.size() < 2) return false;

    SliceResult result;
    result.dropPiece = dropPiece ? dropPiece : [](GameObject& g) { engine::Destroy(&g); };
    result.originObject.Reset(&gameObject());
    // Piece 0 is this object itself. It joins the lists here but is reshaped only after the loop,
    // so makePiece and Instantiate still work from the object as it was before this cut.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        GameObject* object = &gameObject();
        if (i > 0) {
            object = makePiece ? makePiece(gameObject())
                               : &Instantiate(gameObject(), transform().parent());
            auto* piece = object ? object->GetComponent<Sliceable>() : nullptr;
            if (!piece) {
                Log::WarningF("Sliceable '{}': a piece could not be made; the cut keeps {} of {}",
                              gameObject().name(), i, pieces.size());
                // Ends the loop but not the cut: if piece 2 of 3 fails, pieces 0 and 1 stay, and
                // the callback gets those two.
                break;
            }
            piece->TakeCut(pieces[i], *this);
        }
        result.polygons.push_back(pieces[i]);
        result.areas.push_back(Area(pieces[i]));
        result.objects.emplace_back(object);
    }
    // Must come before the callback, which expects this object to show its piece already.
    TakeCut(pieces[0], *this);
    // Runs a copy, so the callback may call SetSliceCallback without destroying the function being
    // executed.
    if (auto callback = onSliced_) callback(result);
    return true;
}

// Turns this object into `piece` of `source`. The slice callback is not handed on, but makePiece
// and dropPiece are, so cutting a piece again makes and drops objects the same way.
void Sliceable::TakeCut(const Polygon& piece, const Sliceable& source) {
    if (this != &source) {
        Transform& t = transform();
        const Transform& s = source.transform();
        // The parent comes first, as the local values set next are relative to it.
        if (t.parent() != s.parent()) t.SetParent(s.parent(), false);
        t.localPosition(s.localPosition());
        t.localEulerAngles(s.localEulerAngles());
        t.localScale(s.localScale());
        makePiece = source.makePiece;
        dropPiece = source.dropPiece;
        auto* mine = gameObject().GetComponent<SpriteRenderer>();
        auto* theirs = source.gameObject().GetComponent<SpriteRenderer>();
        if (mine && theirs) {
            mine->sprite = theirs->sprite;
            mine->sortingLayerName = theirs->sortingLayerName;
            mine->sortingOrder = theirs->sortingOrder;
            mine->color = theirs->color;
        }
    }
    // The mapping still covers the whole picture, not the piece, so each point keeps the spot of
    // the texture it had before the cut.
    uv_ = source.uv_;
    polygon_ = piece;
    cut_ = true;
    shaped_ = true;
    if (auto* collider = gameObject().GetComponent<PolygonCollider2D>())
        collider->points = polygon_;
    RebuildMesh();
}

void Sliceable::RebuildMesh() {
    auto* mesh = gameObject().GetComponent<MeshRenderer>();
    auto* sprite = gameObject().GetComponent<SpriteRenderer>();
    // Returning before the sprite is disabled keeps the picture visible when there is no mesh to
    // replace it.
    if (!mesh) return;
    if (sprite) {
        mesh->texture = sprite->sprite;
        mesh->standInFor.Reset(sprite);  // sorts and fades as the sprite would
        sprite->enabled(false);
    }
    mesh->vertices = polygon_;
    mesh->uv.clear();
    // One texture coordinate per vertex, in the same order.
    for (Vec2 p : polygon_) mesh->uv.push_back(uv_.Map(p));
    mesh->colors.clear();
    mesh->indices.clear();
    triangulator_.Triangulate(polygon_, mesh->indices);
}

}  // namespace engine
