/*
 * Runs a page curl as a state machine that goes from Idle through Dragging or straight into an
 * animation, and returns to Idle when the sheet settles. Taking a corner reads the two faces once;
 * from then on dragging or animation moves the curl point, and the meshes are rebuilt from the
 * fold it gives. While a curl runs, the meshes stand in for the current sheet's front, which is
 * hidden. Each way back to Idle therefore sets the phase first, then clears the meshes and
 * refreshes the faces, which are chosen by phase.
 */
#include "engine/pagecurl/PageCurlBook.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The curl draws on these children of one holder, back to front.
enum MeshSlot { kFrontMesh, kFoldShadowMesh, kFlapShadowMesh, kFlapMesh, kMeshSlots };
// In MeshSlot order, which is also the order the children are created in; EnsureMesh finds a
// slot's child by this name.
constexpr const char* kMeshNames[kMeshSlots] = {"CurlFront", "CurlFoldShadow", "CurlFlapShadow",
                                                "CurlFlap"};
constexpr const char* kMeshRoot = "Curl";
constexpr float kFlapShadowAlpha = 0.22f;
constexpr Vec2 kFlapShadowOffset{0.03f, -0.03f};  // of the shorter side: down and right
// A release turns the sheet once the corner has come this part of the way across it.
constexpr float kTurnFraction = 0.6f;
// The corner is chosen once the finger has moved this part of the shorter side, by the
// way it goes; a pull this much along an axis (of its length) counts as going that way.
constexpr float kChoosingPull = 0.08f;
constexpr float kClearPull = 0.34f;

// Fast at first, slow at the end: halfway through the time, 0.75 of the way is done.
float EaseOutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}

// The points run around the outline in order, as a polygon needs.
Polygon RectPolygon(const UiRect& r) {
    return {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
}

// A disabled Image on the face itself is passed over for the child's, whose enabled state is not
// looked at.
Image* PictureOf(Transform& face) {
    if (auto* own = face.gameObject().GetComponent<Image>(); own && own->enabled()) return own;
    if (Transform* child = face.Find("Image"))
        if (auto* image = child->gameObject().GetComponent<Image>()) return image;
    return nullptr;
}

}  // namespace

UiRect PageCurlBook::SheetRect() const {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) return rt->rect();
    // Without a RectTransform the sheet counts as a 100 by 100 square around its origin.
    return {-50, -50, 100, 100};
}

void PageCurlBook::currentSheet(int sheet) {
    // The sheet count itself is a valid value: all sheets are turned and none lies on top, so Grab
    // refuses.
    sheet = std::clamp(sheet, std::max(0, firstFlippable), SheetCount());
    if (sheet == current_) return;
    current_ = sheet;
    phase_ = Phase::Idle;
    ClearMeshes();
    RefreshFaces();
}

void PageCurlBook::Start() {
    current_ = std::clamp(current_, std::max(0, firstFlippable), SheetCount());
    RefreshFaces();
}

void PageCurlBook::OnDisable() {
    // A curl cut short by hiding the sheet leaves it flat, not half-turned.
    if (phase_ == Phase::Idle) return;
    phase_ = Phase::Idle;
    ClearMeshes();
    RefreshFaces();
}

void PageCurlBook::RefreshFaces() {
    // During a curl the next sheet's front shows, as it lies beneath the one being folded. Backs
    // stay hidden even then, because the flap mesh draws them.
    const bool curling = phase_ != Phase::Idle;
    for (int i = 0; i < SheetCount(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (Transform* f = fronts[k].Get())
            f->gameObject().SetActive(curling ? i == current_ + 1 : i == current_);
        if (k < backs.size())
            if (Transform* b = backs[k].Get()) b->gameObject().SetActive(false);
    }
}

bool PageCurlBook::TakeCorner(int sheet, Vec2 local) {
    const auto k = static_cast<std::size_t>(sheet);
    if (!ReadFace(fronts[k].Get(), front_)) return false;
    // A sheet without a usable back shows its front picture on the flap.
    if (k >= backs.size() || !ReadFace(backs[k].Get(), back_)) back_ = front_;
    grabbedAt_ = local;
    cornerChosen_ = false;
    // With no pull yet, the corner is the one nearest to the grab.
    corner_ = CornerFor(local, {0, 0});
    curlPoint_ = corner_;
    animTime_ = 0;
    // Update sets this after a successful Grab; otherwise the curl is left to the code that called
    // it.
    fingerDriven_ = false;
    return true;
}

Vec2 PageCurlBook::TurnedOver() const {
    // Far enough that the fold lies on the opposite edge.
    const UiRect r = SheetRect();
    const float oppositeX = corner_.x > r.center().x ? r.x : r.x + r.width;
    // The fold lies halfway between the corner and this point. On a sheet from x = 0 to 100 with
    // the corner at 100, the result is x = -100 and the fold lies at 0.
    return {2 * oppositeX - corner_.x, corner_.y};
}

bool PageCurlBook::Grab(Vec2 local) {
    if (phase_ != Phase::Idle || current_ >= SheetCount() || current_ < firstFlippable)
        return false;
    // TakeCorner overwrites the curl's state, so it comes after the other checks.
    if (!SheetRect().Contains(local) || !TakeCorner(current_, local)) return false;
    phase_ = Phase::Dragging;
    RefreshFaces();
    BuildMeshes();
    return true;
}

Vec2 PageCurlBook::CornerFor(Vec2 grab, Vec2 pull) const {
    const UiRect r = SheetRect();
    const float length = std::hypot(pull.x, pull.y);
    // A pull clearly one way lifts the corner on the other side; along an edge, the
    // corner on the finger's side.
    auto side = [&](float along, float at, float middle) {
        // For a pull of (-10, 2), x has 0.98 of the length and picks the right side; y has 0.196,
        // below kClearPull, so the finger's own half decides between top and bottom.
        if (length > 0 && std::abs(along) >= kClearPull * length) return along < 0;
        return at >= middle;
    };
    const bool right = side(pull.x, grab.x, r.center().x);
    const bool top = side(pull.y, grab.y, r.center().y);
    return {right ? r.x + r.width : r.x, top ? r.y + r.height : r.y};
}

float PageCurlBook::ReachFrom(Vec2 corner, Vec2 direction) const {
    const UiRect r = SheetRect();
    const bool right = corner.x > r.center().x, top = corner.y > r.center().y;
    float reach = std::numeric_limits<float>::infinity();
    // An axis limits the reach just when the direction leads into the sheet along it. From the top
    // right corner of a 100 by 200 sheet, (-0.6, -0.8) gives the smaller of 100/0.6 and 200/0.8,
    // about 167. If neither axis leads inward the reach stays infinite, and Release never
    // completes such a pull.
    if (right ? direction.x < 0 : direction.x > 0)
        reach = std::min(reach, r.width / std::abs(direction.x));
    if (top ? direction.y < 0 : direction.y > 0)
        reach = std::min(reach, r.height / std::abs(direction.y));
    return reach;
}

float PageCurlBook::TurnDistance(Vec2 from, Vec2 direction) const {
    const float length = std::hypot(direction.x, direction.y);
    if (length < 1e-6f) return std::numeric_limits<float>::infinity();
    const Vec2 u = direction / length;
    // Picks the corner by the same rule as DragTo, so the answer fits a straight pull.
    return kTurnFraction * ReachFrom(CornerFor(from, u), u);
}

bool PageCurlBook::Turn() {
    const UiRect r = SheetRect();
    if (!Grab({r.x + r.width, r.y})) return false;
    // Grab has put the curl point on the corner and animTime_ at zero, so just the two ends of the
    // animation are left to set.
    animFrom_ = curlPoint_;
    animTo_ = TurnedOver();
    phase_ = Phase::Turning;
    return true;
}

bool PageCurlBook::TurnBack() {
    const int sheet = current_ - 1;
    if (phase_ != Phase::Idle || sheet < std::max(0, firstFlippable) || sheet >= SheetCount())
        return false;
    const UiRect r = SheetRect();
    if (!TakeCorner(sheet, {r.x + r.width, r.y})) return false;
    // The index moves back at the start, since falling back does not change it in Settle. The
    // sheet that was on top is now current_ + 1 and stays visible beneath the curl.
    current_ = sheet;
    // The curl point is set as well because BuildMeshes draws it below, before the first Animate.
    animFrom_ = curlPoint_ = TurnedOver();
    animTo_ = corner_;
    // Shares its ending with a failed drag, so OnFallenBack is called here too.
    phase_ = Phase::FallingBack;
    RefreshFaces();
    BuildMeshes();
    return true;
}

void PageCurlBook::DragTo(Vec2 local) {
    if (phase_ != Phase::Dragging) return;
    const Vec2 pull = local - grabbedAt_;
    if (!cornerChosen_) {
        const UiRect r = SheetRect();
        // Until then the curl point rests on the corner and the sheet looks flat. On a 300 by 200
        // sheet the finger must move 0.08 * 200 = 16 units.
        if (std::hypot(pull.x, pull.y) < kChoosingPull * std::min(r.width, r.height)) return;
        corner_ = CornerFor(grabbedAt_, pull);
        // The choice holds for the rest of the drag, even if the finger changes direction.
        cornerChosen_ = true;
    }
    // The corner moves by as much as the finger has, keeping the distance between them instead of
    // jumping under it.
    curlPoint_ = corner_ + pull;
}

void PageCurlBook::Release() {
    if (phase_ != Phase::Dragging) return;
    const Vec2 pulled = curlPoint_ - corner_;
    const float distance = std::hypot(pulled.x, pulled.y);
    const Vec2 u = distance > 0 ? pulled / distance : Vec2{0, 0};
    // Pulled straight left across a sheet 100 wide, the corner must have come at least 60.
    const bool completes = distance > 0 && distance >= kTurnFraction * ReachFrom(corner_, u);
    animFrom_ = curlPoint_;
    animTime_ = 0;
    fingerDriven_ = false;
    if (completes) {
        // On along the pull until the fold has passed the whole sheet: turned over whole.
        const UiRect r = SheetRect();
        // The largest distance of a sheet corner along the pull. The fold travels half as far as
        // the curl point, hence the doubling: straight left on a sheet 100 wide, the target is 200
        // away and the fold ends on the far edge.
        float farthest = 0;
        for (Vec2 c : RectPolygon(r)) farthest = std::max(farthest, Vec2::Dot(c - corner_, u));
        animTo_ = corner_ + u * (2 * farthest);
        phase_ = Phase::Turning;
    } else {
        animTo_ = corner_;
        phase_ = Phase::FallingBack;
    }
}

void PageCurlBook::Update() {
    switch (phase_) {
        case Phase::Idle:
            if (interactable) {
                for (const Finger& f : InputSystem::Current().fingers.all()) {
                    Vec2 local;
                    // Just a finger that went down can take the sheet; one that slides onto it
                    // later does not.
                    if (!f.down || f.simulated ||
                        !Canvas::ScreenToLocal(transform(), f.screenPosition, local))
                        continue;
                    if (Grab(local)) {
                        finger_ = f.index;
                        fingerDriven_ = true;
                        break;
                    }
                }
            }
            break;
        case Phase::Dragging:
            FollowFinger();
            break;
        case Phase::Turning:
        case Phase::FallingBack:
            Animate(Time::deltaTime());
            break;
    }
    // The phase is read again because Animate may have settled the sheet; building then would
    // leave a curl over the flat page.
    if (phase_ != Phase::Idle) BuildMeshes();
}

void PageCurlBook::FollowFinger() {
    // Switching interactable off in mid-drag lets go of the sheet, also when code drives the curl.
    if (!interactable) {
        Release();
        return;
    }
    if (fingerDriven_) {
        const Finger* f = InputSystem::Current().fingers.Find(finger_);
        Vec2 local;
        if (f && Canvas::ScreenToLocal(transform(), f->screenPosition, local)) DragTo(local);
        // The last position is applied before letting go, so the final movement counts. A finger
        // that is no longer found also releases, with the curl point where it was.
        if (!f || f->up) {
            Release();
            return;
        }
    }
    OnCurlDragging();
}

void PageCurlBook::Animate(float dt) {
    const float duration = phase_ == Phase::Turning ? turnSeconds : fallBackSeconds;
    animTime_ += dt;
    // A duration of zero or less finishes on the first step.
    const float t = duration > 0 ? std::min(1.f, animTime_ / duration) : 1.f;
    curlPoint_ = animFrom_ + (animTo_ - animFrom_) * EaseOutQuad(t);
    if (t >= 1) Settle();
}

void PageCurlBook::Settle() {
    // Noted before the phase is reset. The hooks run last, with the phase Idle and the faces
    // updated, so they can start another turn.
    const bool turned = phase_ == Phase::Turning;
    phase_ = Phase::Idle;
    ClearMeshes();
    if (turned) {
        current_ = std::min(current_ + 1, SheetCount());
        RefreshFaces();
        OnTurnCompleted();
    } else {
        RefreshFaces();
        OnFallenBack();
    }
}

bool PageCurlBook::ReadFace(Transform* face, Face& out) const {
    Image* picture = face ? PictureOf(*face) : nullptr;
    auto* rt = picture ? picture->rectTransform() : nullptr;
    if (!rt) return false;
    out.picture.Reset(picture);
    const UiRect pr = rt->rect();
    // Goes from the picture's space to the world and from there into the sheet's, so a face may be
    // offset, scaled or rotated within the sheet. Shape and mapping are taken once per curl; later
    // movement of the picture is not followed.
    const Affine2D pictureToSheet = transform().WorldMatrix().Inverse() * rt->WorldMatrix();
    out.toPicture = pictureToSheet.Inverse();
    out.shape.clear();
    for (Vec2 p : RectPolygon(pr)) out.shape.push_back(pictureToSheet.Apply(p));
    out.uv = {pr, picture->sprite.UvRect()};
    return true;
}

MeshImage* PageCurlBook::EnsureMesh(int slot) {
    if (!meshRoot_) {
        // A holder already among the children is reused; otherwise it is built with its meshes and
        // kept in meshRoot_.
        Transform* found = transform().Find(kMeshRoot);
        if (!found) {
            GameObject& root = GameObject::Create(kMeshRoot);
            RectTransform& rt = root.UseTransform<RectTransform>();
            rt.SetParent(&transform(), false);
            for (const char* name : kMeshNames) {
                GameObject& child = GameObject::Create(name);
                child.UseTransform<RectTransform>().SetParent(&rt, false);
                // Keeps the meshes from being targets of canvas raycasts.
                child.AddComponent<MeshImage>().raycastTarget = false;
            }
            found = &rt;
        }
        meshRoot_.Reset(found);
    }
    Transform* child = meshRoot_->Find(kMeshNames[slot]);
    return child ? child->gameObject().GetComponent<MeshImage>() : nullptr;
}

void PageCurlBook::ClearMeshes() {
    // Without this, EnsureMesh would create the holder just to empty it.
    if (!meshRoot_) return;
    for (int s = 0; s < kMeshSlots; ++s)
        if (MeshImage* m = EnsureMesh(s)) m->Clear();
}

void PageCurlBook::BuildMeshes() {
    if (!front_.picture || !back_.picture) return;
    const UiRect r = SheetRect();
    // Shadow sizes are fractions of the shorter side, so they scale with the sheet.
    const float side = std::min(r.width, r.height);
    // The sheet's own layout is pinned to the holder, so both share one space.
    if (!EnsureMesh(0)) return;
    // EnsureMesh above has set meshRoot_. Being the last sibling draws the curl over the faces.
    meshRoot_->SetAsLastSibling();
    const Affine2D toMesh = meshRoot_->WorldMatrix().Inverse() * transform().WorldMatrix();
    fold_.Compute(front_.shape, back_.shape, corner_, curlPoint_, shadowWidth * side);
    // Fades the fold's shadow in as the corner leaves its place, up to full strength at two shadow
    // widths. With a shorter side of 200 and shadowWidth 0.15 that is 60 units, so 15 units give
    // 0.25. The lower bound avoids dividing by zero.
    const float grown =
        std::min(1.f, std::hypot(curlPoint_.x - corner_.x, curlPoint_.y - corner_.y) /
                          std::max(1e-4f, shadowWidth * side * 2));
    const float mirrorX = r.x * 2 + r.width;  // the back is seen mirrored across the sheet

    // Fills one slot from a polygon in the sheet's space; uvOf and colorOf take the index of a
    // point. Clearing comes first, so an empty polygon leaves the slot empty.
    auto fill = [&](int slot, const Polygon& shape, const Face& face, auto uvOf, auto colorOf) {
        MeshImage* m = EnsureMesh(slot);
        if (!m) return;
        m->Clear();
        m->texture = face.picture->sprite;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            m->vertices.push_back(toMesh.Apply(shape[i]));
            m->uv.push_back(uvOf(i));
            m->colors.push_back(colorOf(i));
        }
        // The indices fit the transformed vertices because both keep the order of the shape's
        // points.
        triangulator_.Triangulate(shape, m->indices);
    };
    const Color frontTint = front_.picture->color, backTint = back_.picture->color;
    fill(
        kFrontMesh, fold_.front, front_,
        [&](std::size_t i) { return front_.uv.Map(front_.toPicture.Apply(fold_.front[i])); },
        [&](std::size_t) { return frontTint; });
    fill(
        kFoldShadowMesh, fold_.shadow, front_,
        [&](std::size_t i) { return front_.uv.Map(front_.toPicture.Apply(fold_.shadow[i])); },
        [&](std::size_t i) {
            return Color{0, 0, 0, fold_.shadowAlpha[i] * shadowStrength * grown * frontTint.a};
        });
    // Looks a flap point up by where it lay before turning, then mirrors it: on a sheet from x = 0
    // to 100, a point at 90 reads the back picture at 10.
    auto backUv = [&](std::size_t i) {
        Vec2 p = fold_.flapSource[i];
        return back_.uv.Map(back_.toPicture.Apply({mirrorX - p.x, p.y}));
    };
    // The flap's shadow is the flap itself, shifted: a shorter side of 200 moves it 6 right and 6
    // down. The point order is unchanged, so backUv serves both.
    Polygon lifted = fold_.flap;
    for (Vec2& p : lifted) p = p + kFlapShadowOffset * side;
    fill(kFlapShadowMesh, lifted, back_, backUv, [&](std::size_t) {
        return Color{0, 0, 0, kFlapShadowAlpha * backTint.a};
    });
    fill(kFlapMesh, fold_.flap, back_, backUv, [&](std::size_t) { return backTint; });
}

}  // namespace engine
