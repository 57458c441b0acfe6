#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PercentRect.h"

namespace game {

// Keeps its rectangle over a percentage of the parent, every frame. With
// screenRatioScale the height shrinks with the screen's width-to-height ratio and the
// rectangle moves down by a quarter of that height.
// Prefab fields: screenRatioScale, rect.
class UICanvasScale : public engine::Component {
public:
    bool screenRatioScale = false;
    PercentRect rect;
    engine::Ref<engine::RectTransform> rectTransform;

    static void Describe(engine::Fields<UICanvasScale>& f) {
        f("screenRatioScale", &UICanvasScale::screenRatioScale)("rect", &UICanvasScale::rect);
    }

    void Start() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
