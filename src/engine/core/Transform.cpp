/*
 * Computes world placement on demand from local values by walking the parent chain, with nothing
 * cached, and keeps the hierarchy's links consistent. A parent owns its children through shared
 * pointers while a child refers back weakly; root objects are owned by the scene's list instead.
 * SiblingList hides that difference from the reordering and reparenting code.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// The product applies `o` first and then this map, which is why WorldMatrix puts each parent on
// the left.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// A map with determinant 0 yields the identity. Otherwise the translation is the negated offset
// passed through the inverted linear part: scale 2 with tx 6 gives ia 0.5 and an offset of -3, so
// 10 maps back to 2.
Affine2D Affine2D::Inverse() const {
    float det = Determinant();
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Vec3 Transform::localEulerAngles() const {
    return {Repeat360(localEuler_.x), Repeat360(localEuler_.y), Repeat360(localEuler_.z)};
}

// Scales first, then turns about z, then moves; x and y angles have no effect here.
Affine2D Transform::LocalMatrix() const {
    float r = localEuler_.z * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
            cs * localScale_.y, localPosition_.x,   localPosition_.y};
}

Affine2D Transform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition_;
    return p->TransformPoint(localPosition_);
}

void Transform::position(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

// z bypasses the matrix: at world z 1 with world z scale 2, local z 3 becomes 7. The position()
// call recurses through the parent's TransformPoint up to the root.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 xy = WorldMatrix().Apply(local.xy());
    return {xy.x, xy.y, position().z + local.z * lossyScale().z};
}

// A zero z scale gives local z 0 instead of dividing; a zero x or y scale makes the inverse the
// identity, so x and y come back unchanged.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 xy = WorldMatrix().Inverse().Apply(world.xy());
    float sz = lossyScale().z;
    float z = sz == 0 ? 0 : (world.z - position().z) / sz;
    return {xy.x, xy.y, z};
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) {
        Vec3 ps = p->localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (Transform* p = parent(); p; p = p->parent()) {
        // Under a flipped parent a turn runs the other way round.
        float sign = p->WorldMatrix().Determinant() < 0 ? -1.f : 1.f;
        e = {p->localEuler_.x + e.x, p->localEuler_.y + e.y, p->localEuler_.z + sign * e.z};
    }
    return {Repeat360(e.x), Repeat360(e.y), Repeat360(e.z)};
}

void Transform::eulerAngles(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        localEuler_ = world;
        return;
    }
    Vec3 pe = p->eulerAngles();
    float sign = p->WorldMatrix().Determinant() < 0 ? -1.f : 1.f;
    // Solves for the local angle: under a flipped parent at 30 degrees, a world angle of 20 gives
    // -(20 - 30) = 10.
    localEuler_ = {world.x - pe.x, world.y - pe.y, sign * (world.z - pe.z)};
}

Transform* Transform::parent() const {
    auto p = parent_.lock();
    return p ? &p->transform() : nullptr;
}

// Returns the owning list itself, so erasing from it can release the object; callers that do so
// hold their own pointer.
std::vector<std::shared_ptr<GameObject>>& Transform::SiblingList() const {
    if (auto p = parent_.lock()) return p->transform().children_;
    Scene* scene = gameObject().scene_;
    assert(scene && "a root object outside every scene has no siblings");
    return scene->roots_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == parent()) return;
    // Refuses a move under itself or a descendant, which would close a cycle and make every walk
    // up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
    Scene* targetScene = newParent ? newParent->gameObject().scene_ : self.scene_;
    // Read before relinking, since these values depend on the old parent chain.
    Vec3 worldPos = position(), worldEuler = eulerAngles(), worldScale = lossyScale();

    std::shared_ptr<GameObject> keep =
        std::static_pointer_cast<GameObject>(self.shared_from_this());
    if (!parent_.expired() || self.scene_) {
        auto& list = SiblingList();
        std::erase(list, keep);
    }
    if (newParent) {
        newParent->children_.push_back(keep);
        parent_ = std::static_pointer_cast<GameObject>(newParent->gameObject().shared_from_this());
    } else {
        // An object outside every scene gets no new owner here, so the caller must hold one.
        parent_.reset();
        if (targetScene) targetScene->roots_.push_back(keep);
    }
    if (worldPositionStays) {
        position(worldPos);
        eulerAngles(worldEuler);
        // World scale 6 under a parent scale of 3 becomes local 2. Under a parent scale of 0 the
        // world value is stored as it is.
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    self.SetScene(targetScene);
    self.RefreshActive();
}

Transform& Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount() && "GetChild index out of range");
    return children_[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    if (parent_.expired() && !gameObject().scene_) return 0;
    auto& list = SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_.expired() && !gameObject().scene_) return;
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    // `to` is the index after removal: moving A to 2 in A B C D leaves B C D, then B C A D. The
    // clamp keeps the insertion within the shortened list.
    int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto item = list[static_cast<std::size_t>(from)];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
}

void Transform::SetAsLastSibling() {
    // Any index beyond the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}

// Each name is matched against direct children, and the first match is final: with two children
// named "arm", "arm/hand" searches only the first. An empty path returns this transform, a missing
// name null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto& c : at->children_)
            if (c->name() == name) {
                next = &c->transform();
                break;
            }
        at = next;
    }
    return const_cast<Transform*>(at);
}

// A transform counts as its own child, so passing itself returns true.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
