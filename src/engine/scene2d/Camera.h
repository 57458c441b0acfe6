#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace engine {

// An orthographic camera looking down the z axis at its object's x and y (its rotation is
// not used). Screen points are viewport pixels: origin top-left, y down, as the device
// draws; z passes through unchanged.
// Prefab fields: orthographicSize, backgroundColor.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor{0.85f, 0.66f, 0.42f, 1};

    static void Describe(Fields<Camera>& f) {
        f("orthographicSize", &Camera::orthographicSize)("backgroundColor",
                                                         &Camera::backgroundColor);
    }

    // The first enabled camera on an active object, or none.
    static Camera* main();

    // The drawing area in pixels; the scene renderer keeps it equal to the device's.
    Vec2 viewportSize() const { return viewport_; }
    void viewportSize(Vec2 size) { viewport_ = size; }
    float pixelsPerUnit() const;

    Affine2D WorldToScreenMatrix() const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 viewport_{1080, 1920};
};

}  // namespace engine
