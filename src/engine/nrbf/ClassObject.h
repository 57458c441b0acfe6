#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct Member {
    std::string name;
    MemberType type;
    Value value;
};

// An instance of a class: its type name, its library (empty for system classes, which
// live in the runtime's own library) and its members in stream order.
struct ClassObject {
    std::string name;
    std::string library;
    std::vector<Member> members;
    // Structs and enums: written in place of the member that holds them, never shared.
    bool isValueType = false;

    // The member with that name, or null. Names are unique within a class.
    const Member* Find(std::string_view memberName) const;
};

}  // namespace engine::nrbf
