#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {

const Member* ClassObject::Find(std::string_view memberName) const {
    for (const Member& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

}  // namespace engine::nrbf
