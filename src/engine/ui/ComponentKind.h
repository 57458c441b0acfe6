#pragma once
#include <cstdint>

namespace engine {

class Component;

// The kinds of component the scene walkers act on. A kind is found once per C++ type and
// then looked up by the type's identity, so a walk over thousands of objects does no
// dynamic casts; a subclass gets the kind of its nearest known base.
enum class ComponentKind : std::uint8_t {
    Other,
    Transform,
    RectTransform,
    SpriteRenderer,
    MeshRenderer,
    SortingGroup,
    Canvas,
    Image,
    MeshImage,
    Text,
    Graphic,  // any other graphic
    ScrollRect,
    CanvasGroup,
    LayoutGroup,
    ContentSizeFitter,
};

ComponentKind KindOf(const Component& c);

// Whether components of `kind` are graphics, which the interface draws and hit-tests.
constexpr bool IsGraphic(ComponentKind kind) {
    return kind == ComponentKind::Image || kind == ComponentKind::MeshImage ||
           kind == ComponentKind::Text || kind == ComponentKind::Graphic;
}

}  // namespace engine
