#pragma once
#include <memory>
#include <vector>

#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// A one-dimensional, zero-based array. The element type picks the record it is written
// as: primitives, strings and objects have records of their own, classes a general one.
struct ArrayObject {
    ArrayObject(MemberType type, std::vector<Value> values = {})
        : elementType(std::make_shared<const MemberType>(std::move(type))),
          items(std::move(values)) {}
    ArrayObject(std::shared_ptr<const MemberType> type, std::vector<Value> values = {})
        : elementType(std::move(type)), items(std::move(values)) {}

    // Shared by the arrays of one type, which keeps a document of many arrays compact.
    std::shared_ptr<const MemberType> elementType;
    std::vector<Value> items;
};

}  // namespace engine::nrbf
