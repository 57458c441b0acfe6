/*
 * Finds a member's position by scanning the names in order, giving nullopt when none matches.
 */
#include "engine/nrbf/ClassLayout.h"

namespace engine::nrbf {

std::optional<std::size_t> ClassLayout::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return i;
    return std::nullopt;
}

}  // namespace engine::nrbf
