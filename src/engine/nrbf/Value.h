#pragma once
#include <cstdint>
#include <variant>

#include "engine/nrbf/Primitive.h"

namespace engine::nrbf {

// An object of a Document, by its position there.
struct ObjectRef {
    std::uint32_t index = 0;
    bool operator==(const ObjectRef&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

// What a member or an array slot holds.
using Value = std::variant<Null, Primitive, ObjectRef>;

}  // namespace engine::nrbf
