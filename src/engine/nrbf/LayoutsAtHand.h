#pragma once
#include <cstdint>
#include <utility>

#include "engine/nrbf/ClassLayout.h"

namespace engine::nrbf {

// The two layouts a writer met last, each with the id of the record that wrote it in
// full: records mostly alternate between two layouts (a record and the enumerations in
// it), so most class records need no lookup.
class LayoutsAtHand {
public:
    // That id when `layout` is at hand (it is then the latest), else 0, and Keep is to
    // be called with it.
    std::int32_t Find(const ClassLayout& layout) {
        if (at_[0].layout != &layout) {
            std::swap(at_[0], at_[1]);
            if (at_[0].layout != &layout) return 0;
        }
        return at_[0].first;
    }
    // `layout` as the latest at hand, in place of the older of the two.
    void Keep(const ClassLayout& layout, std::int32_t first) { at_[0] = {&layout, first}; }

private:
    struct Written {
        const ClassLayout* layout = nullptr;
        std::int32_t first = 0;
    };
    Written at_[2];
};

}  // namespace engine::nrbf
