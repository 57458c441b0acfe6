/*
 * Maps a component to the kind that scene walkers switch on. KindOf looks up the object's dynamic
 * type in a small table kept for the whole run, and only on a miss does Classify try the casts,
 * whose answer is then stored.
 */
#include "engine/ui/ComponentKind.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/scene2d/MeshRenderer.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The first match wins, so a derived type must be tested before its base: RectTransform before
// Transform, and Image, MeshImage and Text before Graphic. Swapped, a RectTransform would come out
// as a plain Transform. A new kind belongs above any base it shares with this list.
ComponentKind Classify(const Component& c) {
    if (dynamic_cast<const RectTransform*>(&c)) return ComponentKind::RectTransform;
    if (dynamic_cast<const Transform*>(&c)) return ComponentKind::Transform;
    if (dynamic_cast<const SpriteRenderer*>(&c)) return ComponentKind::SpriteRenderer;
    if (dynamic_cast<const MeshRenderer*>(&c)) return ComponentKind::MeshRenderer;
    if (dynamic_cast<const SortingGroup*>(&c)) return ComponentKind::SortingGroup;
    if (dynamic_cast<const Canvas*>(&c)) return ComponentKind::Canvas;
    if (dynamic_cast<const Image*>(&c)) return ComponentKind::Image;
    if (dynamic_cast<const MeshImage*>(&c)) return ComponentKind::MeshImage;
    if (dynamic_cast<const Text*>(&c)) return ComponentKind::Text;
    if (dynamic_cast<const Graphic*>(&c)) return ComponentKind::Graphic;
    if (dynamic_cast<const ScrollRect*>(&c)) return ComponentKind::ScrollRect;
    if (dynamic_cast<const CanvasGroup*>(&c)) return ComponentKind::CanvasGroup;
    if (dynamic_cast<const LayoutGroup*>(&c)) return ComponentKind::LayoutGroup;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) return ComponentKind::ContentSizeFitter;
    return ComponentKind::Other;
}

}  // namespace

ComponentKind KindOf(const Component& c) {
    // A few dozen types at most: a short list compared by address beats hashing names.
    static std::vector<std::pair<const std::type_info*, ComponentKind>> known;
    // Through a reference to a polymorphic object, typeid gives the actual type, so each subclass
    // gets its own entry.
    const std::type_info* type = &typeid(c);
    for (auto& [t, kind] : known)
        if (t == type) return kind;
    ComponentKind kind = Classify(c);
    // Other is stored as well, so types with no kind of their own also go through the casts just
    // once.
    known.emplace_back(type, kind);
    return kind;
}

}  // namespace engine
