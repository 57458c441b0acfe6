#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/steps/ItemInfo.h"

namespace game {

// One entry of the HUD's tray: a choice's thumbnail, the video badge of a locked choice
// and the highlight of the chosen one. The HUD wires its button.
// Prefab fields: button, rewardVideo, thumbnail, selected.
class SelectItem : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> rewardVideo;
    engine::Ref<engine::Image> thumbnail;
    engine::Ref<engine::GameObject> selected;
    std::shared_ptr<ItemInfo> info;

    static void Describe(engine::Fields<SelectItem>& f) {
        f("button", &SelectItem::button)("rewardVideo", &SelectItem::rewardVideo)(
            "thumbnail", &SelectItem::thumbnail)("selected", &SelectItem::selected);
    }

    const std::shared_ptr<ItemInfo>& Info() const { return info; }
    void Info(std::shared_ptr<ItemInfo> value) { info = std::move(value); }

    // Shows `_info` (none: the choice it has, refreshed). A multiple-choice tray never
    // draws the highlight.
    void FillData(std::shared_ptr<ItemInfo> _info, bool isMultiple);
};

}  // namespace game
