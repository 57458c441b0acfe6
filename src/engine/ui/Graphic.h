#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

class RectTransform;

// Something an interface element shows inside its RectTransform: an Image or a Text.
// Only raycast targets can be hit by a pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    template <class O>
    static void DescribeGraphic(Fields<O>& f) {
        f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget);
    }

    // The tint a Selectable lays on its target graphic (pressed, disabled); white otherwise.
    Color stateTint() const { return stateTint_; }
    void stateTint(Color c) { stateTint_ = c; }
    // The object's RectTransform; none when it has a plain one (then nothing is drawn).
    RectTransform* rectTransform() const;

private:
    Color stateTint_ = Color::White();
};

}  // namespace engine
