#pragma once
#include <vector>

#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// A one-dimensional, zero-based array. The element type picks the record it is written
// as: primitives, strings and objects have records of their own, classes a general one.
struct ArrayObject {
    MemberType elementType;
    std::vector<Value> items;
};

}  // namespace engine::nrbf
