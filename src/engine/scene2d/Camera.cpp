/*
 * Keeps a shared list of enabled cameras, from which main() picks, and maps between world units
 * and viewport pixels. Both point conversions use WorldToScreenMatrix, one of them inverted, so
 * they stay consistent with each other.
 */
#include "engine/scene2d/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    auto& all = Enabled();
    // Empty refs go first, because the loop below dereferences each entry.
    std::erase_if(all, [](const Ref<Camera>& c) { return !c; });
    for (auto& c : all)
        if (c->isActiveAndEnabled()) return c.Get();
    return nullptr;
}

void Camera::OnEnable() {
    Enabled().emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

float Camera::pixelsPerUnit() const {
    // A viewport 1920 high with size 5 gives 1920 / 10 = 192 pixels per unit. A size of zero or
    // less falls back to 1, which avoids dividing by zero.
    return orthographicSize > 0 ? viewport_.y / (2 * orthographicSize) : 1.f;
}

Affine2D Camera::WorldToScreenMatrix() const {
    float k = pixelsPerUnit();
    Vec3 c = transform().position();
    // The y scale is negative because world y runs up and screen y down. The offsets put the
    // camera's position at the viewport's centre.
    return {k, 0, 0, -k, viewport_.x / 2 - c.x * k, viewport_.y / 2 + c.y * k};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = WorldToScreenMatrix().Apply(world.xy());
    return {p.x, p.y, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 p = WorldToScreenMatrix().Inverse().Apply(screen.xy());
    return {p.x, p.y, screen.z};
}

}  // namespace engine
