#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace game {

// A stored arrangement: the local positions of the `posList` objects, copied on demand
// onto other objects.
class ShapeTransform : public engine::Component {
public:
    std::vector<std::int32_t> steps;
    std::vector<engine::Ref<engine::Transform>> posList;

    int totalPos() const { return static_cast<int>(posList.size()); }

    // Gives each object of `transforms` the local position of the `posList` entry at its
    // index; objects past the end of `posList`, and missing ones, are left alone.
    ShapeTransform& SetChildPos(std::span<const engine::Ref<engine::Transform>> transforms);

    static void Describe(engine::Fields<ShapeTransform>& f) {
        f("steps", &ShapeTransform::steps)("posList", &ShapeTransform::posList);
    }
};

}  // namespace game
