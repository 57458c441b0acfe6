#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PercentRect.h"

namespace game {

// Sizes its label's font as a percentage of the screen height and keeps its rectangle
// over a percentage of the parent, every frame.
// Prefab fields: ratio, rect.
class UITextScale : public engine::Component {
public:
    float ratio = 10;  // font size in percent of the screen height
    PercentRect rect;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> rectTransform;

    static void Describe(engine::Fields<UITextScale>& f) {
        f("ratio", &UITextScale::ratio)("rect", &UITextScale::rect);
    }

    void Start() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
