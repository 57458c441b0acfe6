// A card placed and confirmed at once, then a step with a gesture: the stamp and the peel
// still finish, and the page can be won. The shipped pages place their cards after their
// gestures; this page (tests/data/levels/cards_then_gestures.json, made by the level kit
// from the recipe beside it) puts a card before each.
#include <gtest/gtest.h>

#include <fstream>

#include "PagePlayer.h"
#include "engine/io/AssetPaths.h"
#include "game/gameplay/steps/DoingStepSeals.h"
#include "support/AssetsCopy.h"

using namespace game;

namespace {

// Level_1 is the cards-first page, in a copy of the shipped assets.
void CardsFirstAssets(ServicesWorld& w) {
    testing_support::AssetsCopy copy(HeadlessWorld::SourcePath("assets"),
                                     w.dataFolder() / "assets");
    std::ifstream page(HeadlessWorld::SourcePath("tests/data/levels/cards_then_gestures.json"));
    const engine::Json cardsFirst = engine::Json::parse(page);
    copy.Edit("levels/Level_1.json", [&](engine::Json& level) { level = cardsFirst; });
    engine::SetAssetRoot(copy.root());
}

// A card chosen and confirmed as soon as the Next button takes it, before its tray is due.
void PlaceACardAndGoOn(PagePlayer& p, int stepIndex) {
    ASSERT_TRUE(p.WaitForTray(stepIndex));
    ASSERT_EQ(p.step()->step, Step::TEXTURE_CARD);
    ASSERT_TRUE(p.TapFreeCell());
    p.w.StepSeconds(0.3);
    ASSERT_TRUE(p.Next());
}

}  // namespace

TEST(CardBeforeGesture, TheStampAndThePeelAfterACardFinish) {
    PagePlayer p(0, CardsFirstAssets);
    ASSERT_NE(p.level(), nullptr);
    p.PlayTo(2);
    PlaceACardAndGoOn(p, 2);

    ASSERT_TRUE(p.WaitForTray(3));
    auto* seals = dynamic_cast<DoingStepSeals*>(p.step());
    ASSERT_NE(seals, nullptr);
    const std::size_t before = p.level()->listTransformItem.size();
    ASSERT_TRUE(p.TapFreeCell());
    ASSERT_TRUE(p.Until([&] {
        return seals->itemWithAnimation && !seals->itemWithAnimation->isLock() &&
               SceneTargets::SealStroke({0, 0});
    })) << "the stamp tool lands";
    const auto stamp = SceneTargets::SealStroke({0, 0});
    p.Stroke(stamp->from, stamp->to);
    ASSERT_TRUE(p.WaitForTray(3)) << "the seal tray comes back after the stamp";
    EXPECT_EQ(p.level()->listTransformItem.size(), before + 1);
    EXPECT_EQ(p.hud->currentListItem, seals->itemInfos);
    ASSERT_TRUE(p.Next());

    PlaceACardAndGoOn(p, 4);
    ASSERT_TRUE(p.WaitForTray(5));
    ASSERT_EQ(p.step()->stepType, StepType::PEEL);
    ASSERT_TRUE(p.TapFreeCell());
    ASSERT_TRUE(p.Curl()) << "the sticker peels and its tray comes back";
    EXPECT_EQ(p.hud->currentListItem, p.step()->itemInfos);
    ASSERT_TRUE(p.Next());
    EXPECT_TRUE(p.Until([&] { return p.w.PostsOf(EventID::WinLevel).size() == 1; }, 8));
    EXPECT_TRUE(p.PageMatchesRecords());
}
