#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// 2D affine map with z carried along: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine2D operator*(const Affine2D& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D Inverse() const;
    float Determinant() const { return a * d - b * c; }
};

// Position, rotation and scale of a game object, and its place in the hierarchy.
// Rotation is kept as Euler angles in degrees; z is the one drawing uses, x and y are kept.
// A negative x scale flips. The transform owns its children.
class Transform : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void localPosition(Vec3 p) { localPosition_ = p; }
    // Angles in [0, 360).
    Vec3 localEulerAngles() const;
    void localEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void position(Vec3 world);
    Vec3 eulerAngles() const;
    void eulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Moves under `parent` (none: the scene root). With `worldPositionStays` the world
    // position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Looks up a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    // A snapshot of the children, safe to walk while the hierarchy changes.
    std::vector<std::shared_ptr<GameObject>> ChildrenSnapshot() const { return children_; }

private:
    friend class GameObject;
    friend class Scene;

    std::vector<std::shared_ptr<GameObject>>& SiblingList() const;

    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_ = Vec3::One();
    std::weak_ptr<GameObject> parent_;
    std::vector<std::shared_ptr<GameObject>> children_;
};

}  // namespace engine
