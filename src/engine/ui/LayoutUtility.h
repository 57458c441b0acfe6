#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

// What layout reads from an object: the largest preferred size its layout group, texts
// and images ask for, overridden by a LayoutElement. Zero on an axis nothing asks for.
struct LayoutUtility {
    static Vec2 PreferredSize(const RectTransform& rt);
    // Sizes `root` and everything below it: fitters, then anchors, then layout groups,
    // top-down. Inactive subtrees are left as they are.
    static void LayoutTree(RectTransform& root);
};

}  // namespace engine
