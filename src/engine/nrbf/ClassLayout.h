#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/MemberType.h"

namespace engine::nrbf {

// What every instance of a class in one message shares: the type name, the library
// (empty for system classes, which live in the runtime's own library) and the members'
// names and declared types. Instances hold it by shared pointer, so a message of many
// records of one class stores the names once, as the format itself does.
struct ClassLayout {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // one per name

    // Position of the member with that name; names are unique within a layout.
    std::optional<std::size_t> IndexOf(std::string_view member) const;
};

}  // namespace engine::nrbf
