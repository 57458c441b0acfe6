#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Album;
class ThumbnailManager;

// One cell of the level list: the level's thumbnail and caption, or the lock marks. A
// level the player finished shows the player's own latest page instead, with a small mark.
// Prefab fields: img, text, iconLock, imgLock, btn, myPageMark.
class UILevel : public engine::Component {
public:
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> iconLock;
    engine::Ref<engine::GameObject> imgLock;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> myPageMark;
    std::int32_t index = 0;

    static void Describe(engine::Fields<UILevel>& f) {
        f("img", &UILevel::img)("text", &UILevel::text)("iconLock", &UILevel::iconLock)(
            "imgLock", &UILevel::imgLock)("btn", &UILevel::btn)("myPageMark", &UILevel::myPageMark);
    }

    // Shows catalogue index `index`; a cell with no entry there hides itself.
    void FillData(std::int32_t index, const ThumbnailManager& thumbnails, const Album& album);
    // The cell's button: the level becomes current and starts.
    void GoToLevel();

    void Awake() override;
};

}  // namespace game
