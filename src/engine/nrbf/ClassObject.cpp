/*
 * Finds a member's value through its layout position, giving null when values is shorter.
 */
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {

const Value* ClassObject::Find(std::string_view member) const {
    auto i = layout->IndexOf(member);
    return i && *i < values.size() ? &values[*i] : nullptr;
}

}  // namespace engine::nrbf
