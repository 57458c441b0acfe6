#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridView.h"
#include "game/data/Album.h"
#include "game/flow/ThumbnailManager.h"
#include "game/ui/UICore.h"

namespace game {

// The level list: a scrolling grid with a cell per catalogue entry (template "UILevel").
// Every show reads the album again (finished levels show the player's page), brings the
// grid up to the catalogue's size, redraws the cells the last win changed and scrolls to
// the current level.
// Prefab fields: btnBack, btnSetting, levelGrid.
class UIListLevel : public UICore {
public:
    static constexpr const char* kCellTemplate = "UILevel";

    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::GridView> levelGrid;
    bool gridReady = false;

    static void Describe(engine::Fields<UIListLevel>& f) {
        f("btnBack", &UIListLevel::btnBack)("btnSetting", &UIListLevel::btnSetting)(
            "levelGrid", &UIListLevel::levelGrid);
    }

    using UICore::Show;
    void Show();
    // False while the current entry is the catalogue's last: the list is left by a choice.
    bool CanGoBack() const;
    engine::GameObject* OnGetItemByRowColumn(engine::GridView& gridView, int itemIndex, int row,
                                             int column);

    void Start() override;

private:
    void createButton();

    ThumbnailManager thumbnails_;
    Album album_;
};

}  // namespace game
