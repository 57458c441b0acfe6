#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/geometry/Polygon.h"
#include "engine/geometry/PolygonSplitter.h"
#include "engine/geometry/Triangulator.h"
#include "engine/geometry/UvMapping.h"
#include "engine/slicing/SliceResult.h"

namespace engine {

class MeshRenderer;
class PolygonCollider2D;
class SpriteRenderer;

// A picture that straight cuts split into pieces. Uncut, its SpriteRenderer draws it and
// its outline is `outline` (local, world units) or, with none, traced from the sprite's
// alpha. A cut reshapes this object into the first piece and makes one more object per
// further piece through makePiece (by default a copy of this object); every piece shows
// its part of the same texture through its MeshRenderer and is hit through its
// PolygonCollider2D, sorting and fading with the sprite it stands in for. A disabled
// sliceable is not cut.
// Prefab fields: outline, alphaThreshold, outlineTolerance.
class Sliceable : public Component {
public:
    std::vector<Vec2> outline;
    int alphaThreshold = 128;
    float outlineTolerance = 1.5f;  // in the traced picture's pixels
    // Makes the object for a further piece from the object being cut; none: Instantiate.
    std::function<GameObject*(GameObject& cut)> makePiece;
    // Takes a removed piece away; none: Destroy.
    std::function<void(GameObject& piece)> dropPiece;

    static void Describe(Fields<Sliceable>& f) {
        f("outline", &Sliceable::outline)("alphaThreshold", &Sliceable::alphaThreshold)(
            "outlineTolerance", &Sliceable::outlineTolerance);
    }

    // The one callback told of every completed cut of this object.
    void SetSliceCallback(std::function<void(SliceResult&)> callback) {
        onSliced_ = std::move(callback);
    }
    // Cuts along the world segment from `from` to `to`. False (and nothing changes) when
    // the sliceable is off or the cut separates nothing.
    bool Slice(Vec2 from, Vec2 to);
    // The current outline in local space.
    const Polygon& polygon();
    bool IsCut() const { return cut_; }
    // Back to the whole picture, as a reused copy must be.
    void ResetCut();
    // The picture as cut before, to `piece` (local space), as a page rebuilt from what was
    // kept shows it.
    void ShowCut(const Polygon& piece);

    void Awake() override;
    void LateUpdate() override;

private:
    void EnsureShape();
    Polygon ShapeOfSprite(const SpriteRenderer& sprite) const;
    void TakeCut(const Polygon& piece, const Sliceable& source);
    void RebuildMesh();

    Polygon polygon_;
    UvMapping uv_;
    bool cut_ = false;
    bool shaped_ = false;
    std::string shapedFor_;  // the sprite path the uncut outline belongs to
    std::function<void(SliceResult&)> onSliced_;
    Triangulator triangulator_;
};

}  // namespace engine
