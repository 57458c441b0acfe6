/*
 * Checks how a toast message is broken into lines, with a table and no scene, and then follows the
 * toast in the main scene from showing through sliding out to hidden. The static calls work on the
 * one toast the scene provides.
 */
#include "game/ui/UIToast.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/HeadlessWorld.h"

using game::UIAnimStatus;
using game::UIToast;

TEST(UIToast, LongMessagesBreakAtTheFirstKindOfSentenceEndFound) {
    struct Case {
        std::string in, out;
    };
    // Up to 36 characters a message stays whole, whatever its punctuation. Beyond that one kind of
    // ending decides: with both "..." and "." in the text, only the ellipsis breaks it.
    const std::vector<Case> cases{
        {"Oops... Don't do that! Touching...!", "Oops... Don't do that! Touching...!"},  // 35
        {"Paper is ready. Tape is ready. Go on now!",
         "Paper is ready.\nTape is ready.\nGo on now!"},
        {"Wait... the page. It is not dry yet, sorry.",
         "Wait...\nthe page. It is not dry yet, sorry."},
        {"Well done! Great! Another page is waiting",
         "Well done!\nGreat!\nAnother page is waiting"},
        // 36 characters but many more bytes: counted in characters, not split
        {"Trang trí từng trang, từng bước một.", "Trang trí từng trang, từng bước một."},
        {"Trang trí trang. Từng bước một nhé bạn!", "Trang trí trang.\nTừng bước một nhé bạn!"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UIToast::SplitLines(c.in, 36), c.out) << c.in;
}

TEST(UIToast, AskedDuringTheSlideOutItComesBackAndStaticHideNeedsTheToast) {
    HeadlessWorld w;
    UIToast::Hide(true);
    EXPECT_EQ(w.Logged("[UIToast]  instance NULL").size(), 1u);

    engine::GameObject* scene = w.LoadPrefab("scenes/main.json");
    ASSERT_NE(scene, nullptr);
    // The toast has to start up before its instance can be used.
    w.Step(2);
    UIToast* toast = UIToast::instance().Get();
    ASSERT_NE(toast, nullptr);
    UIToast::ShowNotice("Hello there");
    w.StepSeconds(3.05);  // its 3 s are over: it slides out
    ASSERT_TRUE(toast->slidingOut());
    UIToast::ShowNotice("Second message");
    w.StepSeconds(0.5);
    EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsShow);
    EXPECT_TRUE(toast->contentTransform->gameObject().activeSelf());
    EXPECT_EQ(toast->message->text, "Second message");
    toast->Close();
    // Close does not wait for the 3 s of showing: half a second is enough to be hidden.
    w.StepSeconds(0.5);
    EXPECT_EQ(UIToast::Status(), UIAnimStatus::IsHide);
}
