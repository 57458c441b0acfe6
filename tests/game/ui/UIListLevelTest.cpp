#include "game/ui/UIListLevel.h"

#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataManager.h"
#include "game/ui/UILevel.h"

using game::EventID;

namespace {
// A catalogue of `count` levels, the first `unlocked` of them open, the last open current.
void Catalogue(int count, int unlocked) {
    auto* data = game::DataManager::Instance();
    auto& list = data->stagesAsset.list;
    list.clear();
    for (int i = 0; i < count; ++i) {
        auto e = std::make_shared<game::StageData>();
        e->index = i;
        e->level = i + 1;
        e->name = "Level_1";
        e->isUnlocked = i < unlocked;
        list.push_back(e);
    }
    data->stagesAsset.StageSelect(unlocked - 1);
}
}  // namespace

// Each show brings the grid up to the catalogue, scrolls to the current level, redraws
// what a win changed; a locked cell shows its lock and does not react.
TEST(UIListLevel, EveryShowFollowsTheCatalogue) {
    ScreensWorld s;
    s.Seconds(6.5);
    auto* list = s.Get<game::UIListLevel>("Canvas/ListLevel");
    ASSERT_TRUE(list && list->levelGrid);
    Catalogue(30, 20);
    s.w.Post(EventID::ShowListLevel);
    s.Frames(36, true);  // drawn: the grid measures its view
    engine::GridView& grid = *list->levelGrid;
    EXPECT_EQ(grid.ItemCount(), 30);
    engine::GameObject* current = grid.ShownCellOfItem(19);
    ASSERT_NE(current, nullptr) << "the current level is in view";
    EXPECT_TRUE(current->GetComponent<game::UILevel>()->btn->interactable);
    EXPECT_FALSE(current->GetComponent<game::UILevel>()->iconLock->activeSelf());
    engine::GameObject* locked = grid.ShownCellOfItem(20);
    ASSERT_NE(locked, nullptr);
    auto* cell = locked->GetComponent<game::UILevel>();
    EXPECT_TRUE(cell->iconLock->activeSelf());
    EXPECT_FALSE(cell->img->gameObject().activeSelf());
    EXPECT_FALSE(cell->btn->interactable);
    EXPECT_EQ(cell->text->text, "Level 21");
    EXPECT_TRUE(list->btnBack->gameObject().activeSelf());
    s.w.Post(EventID::HideListLevel);
    s.Seconds(0.6);

    // Won: level 21 opened, and levels appended past the end get cells too.
    Catalogue(40, 21);
    game::DataManager::Instance()->needUpdateLevel = {19, 20};
    s.w.Post(EventID::ShowListLevel);
    s.Frames(36, true);  // drawn: the grid measures its view
    EXPECT_EQ(grid.ItemCount(), 40);
    EXPECT_TRUE(game::DataManager::Instance()->needUpdateLevel.empty());
    ASSERT_NE(grid.ShownCellOfItem(20), nullptr);
    EXPECT_FALSE(grid.ShownCellOfItem(20)->GetComponent<game::UILevel>()->iconLock->activeSelf());

    // A cell asked for an index the catalogue does not have hides itself.
    cell = grid.ShownCellOfItem(20)->GetComponent<game::UILevel>();
    cell->FillData(99, game::ThumbnailManager{}, game::Album{});
    EXPECT_FALSE(cell->gameObject().activeSelf());
}

TEST(UIListLevel, TheLastLevelHidesTheBackButtonAndAChoiceStartsIt) {
    ScreensWorld s;
    s.Seconds(6.5);
    Catalogue(5, 5);
    auto* list = s.Get<game::UIListLevel>("Canvas/ListLevel");
    s.w.Post(EventID::ShowListLevel);
    s.Frames(36, true);  // drawn: the grid measures its view
    EXPECT_FALSE(list->btnBack->gameObject().activeSelf());
    EXPECT_FALSE(list->CanGoBack());
    s.w.ClearPosts();
    list->levelGrid->ShownCellOfItem(2)->GetComponent<game::UILevel>()->GoToLevel();
    ASSERT_GE(s.w.Posts().size(), 2u);
    EXPECT_EQ(s.w.Posts()[0].id, EventID::HideListLevel);
    EXPECT_EQ(s.w.Posts()[1].id, EventID::InitLevel);
    EXPECT_EQ(game::DataManager::Instance()->CurrentStage()->index, 2);
}
