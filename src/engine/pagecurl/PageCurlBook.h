#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/geometry/Triangulator.h"
#include "engine/geometry/UvMapping.h"
#include "engine/pagecurl/CurlFold.h"

namespace engine {

class Image;
class MeshImage;

// A stack of sheets on a canvas that the player turns by dragging a corner. Sheet i is
// fronts[i] with backs[i]; the sheet at currentSheet lies on top with its front shown,
// earlier sheets are turned away. While `interactable` and no turn is animating, a finger
// that goes down on the sheet takes it; once it has moved a little, the corner its pull
// lifts (pulling down-left lifts the top-right one; along an edge, the corner on the
// finger's side) follows it. The sheet folds along the perpendicular bisector of that
// corner and the curl point: the front clipped at the fold, the turned part showing the
// back face, a soft shadow along the fold. On release the turn completes (animated on
// along the pull, then currentSheet moves on) when the corner has come most of the way
// across the sheet in the direction it was pulled, in any direction into the sheet;
// otherwise it falls back.
// A face is drawn from its picture: the face's own Image, else its child "Image".
// Prefab fields: fronts, backs, firstFlippable, interactable, turnSeconds,
// fallBackSeconds, shadowWidth, shadowStrength.
class PageCurlBook : public Component {
public:
    enum class Phase : std::uint8_t { Idle, Dragging, Turning, FallingBack };

    std::vector<Ref<Transform>> fronts;
    std::vector<Ref<Transform>> backs;
    int firstFlippable = 0;
    bool interactable = true;
    float turnSeconds = 0.35f;
    float fallBackSeconds = 0.25f;
    float shadowWidth = 0.15f;  // a fraction of the sheet's shorter side
    float shadowStrength = 0.45f;

    template <class O>
    static void Describe(Fields<O>& f) {
        f("fronts", &PageCurlBook::fronts)("backs", &PageCurlBook::backs)(
            "firstFlippable", &PageCurlBook::firstFlippable)(
            "interactable", &PageCurlBook::interactable)("turnSeconds", &PageCurlBook::turnSeconds)(
            "fallBackSeconds", &PageCurlBook::fallBackSeconds)(
            "shadowWidth", &PageCurlBook::shadowWidth)("shadowStrength",
                                                       &PageCurlBook::shadowStrength);
    }

    int currentSheet() const { return current_; }
    // Clamped to [firstFlippable, sheet count]; a new value ends any curl and refreshes the
    // shown faces. The value it already has changes nothing.
    void currentSheet(int sheet);
    int SheetCount() const { return static_cast<int>(fronts.size()); }
    Phase phase() const { return phase_; }
    // The corner's place while a sheet curls, in the sheet's local space.
    Vec2 curlPoint() const { return curlPoint_; }
    const CurlFold& fold() const { return fold_; }

    // The same curl a finger makes, for code that drives it: take the corner nearest to
    // `local` (the sheet's local space), move it, let go. False when no sheet can turn.
    bool Grab(Vec2 local);
    void DragTo(Vec2 local);
    void Release();
    // How far a finger that goes down at `from` must pull along `direction` for the
    // release to turn the sheet (both in the sheet's local space); infinite for a pull
    // that leads off the sheet.
    float TurnDistance(Vec2 from, Vec2 direction) const;
    // Turns the top sheet over from its lower right corner as a finished drag would,
    // animated over turnSeconds; false when no sheet can turn now.
    bool Turn();
    // Brings the last turned sheet back on top, the same turn played backwards; false when
    // none was turned or a curl is under way.
    bool TurnBack();

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    // Each frame a sheet is dragged.
    virtual void OnCurlDragging() {}
    // A forward turn has finished; currentSheet has moved on.
    virtual void OnTurnCompleted() {}
    // A sheet has settled back after a release short of the completion point.
    virtual void OnFallenBack() {}

private:
    struct Face {
        Ref<Image> picture;
        Polygon shape;       // the picture's rectangle in the sheet's space
        Affine2D toPicture;  // sheet space to the picture's local space
        UvMapping uv;
    };

    UiRect SheetRect() const;
    // The corner a pull from `grab` lifts.
    Vec2 CornerFor(Vec2 grab, Vec2 pull) const;
    // How far the sheet reaches from `corner` along the unit `direction`.
    float ReachFrom(Vec2 corner, Vec2 direction) const;
    // Takes `sheet`'s faces and the corner nearest to `local` for a curl; false when the
    // sheet has no picture to curl.
    bool TakeCorner(int sheet, Vec2 local);
    // Where the grabbed corner lies once the sheet is turned over whole.
    Vec2 TurnedOver() const;
    void RefreshFaces();
    void FollowFinger();
    void Animate(float dt);
    void Settle();
    bool ReadFace(Transform* face, Face& out) const;
    void BuildMeshes();
    void ClearMeshes();
    MeshImage* EnsureMesh(int slot);

    int current_ = 0;
    Phase phase_ = Phase::Idle;
    std::int64_t finger_ = 0;
    bool fingerDriven_ = false;
    bool cornerChosen_ = false;
    Vec2 grabbedAt_, corner_, curlPoint_, animFrom_, animTo_;
    float animTime_ = 0;
    CurlFold fold_;
    Face front_, back_;
    Triangulator triangulator_;
    Ref<Transform> meshRoot_;
};

}  // namespace engine
