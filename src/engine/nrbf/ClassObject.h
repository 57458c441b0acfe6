#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// An instance of a class: its layout and one value per layout member, in layout order.
struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;
    // Structs and enums: written in place of the member that holds them, never shared.
    bool isValueType = false;

    const std::string& name() const { return layout->name; }
    const std::string& library() const { return layout->library; }
    // The value of the member with that name, or null when the class has no such member.
    const Value* Find(std::string_view member) const;
};

}  // namespace engine::nrbf
