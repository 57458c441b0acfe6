/*
 * Runs the tween helpers on texts, transforms and images in a headless world and checks where the
 * values stand at chosen moments. A test starts a helper, steps the clock to a point inside or at
 * the end of the run, and reads the component; callbacks bump a counter, so that a call too many
 * shows as well as a missing one. The null-target test steps nothing and looks only at the log and
 * the number of running tweens.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAnimation.h"
#include "support/HeadlessWorld.h"
#include "support/UiBuild.h"

using game::UIAnimation;

TEST(UIAnimationTweens, DoNumberTakesItsClampedTime) {
    struct Case {
        int from, to;
        double seconds;
    };
    // The duration follows the distance within limits: 80 units take 0.8 s, a hundredth of a
    // second each, while 10 units are held up to 0.25 s and 1000 are held down to 1.5 s.
    for (auto [from, to, seconds] : {Case{0, 1000, 1.5}, Case{0, 10, 0.25}, Case{0, 80, 0.8}}) {
        HeadlessWorld w(0.05f);
        auto& text = uibuild::Ui("Count", nullptr).gameObject().AddComponent<engine::Text>();
        int done = 0;
        std::vector<std::string> shown;
        UIAnimation::DoNumber(&text, from, to, "{} likes", "tick", "ding", [&] { ++done; });
        // The start value is set at once as a bare number, before the format has been applied.
        EXPECT_EQ(text.text, std::to_string(from));
        // Stops one 0.05 s frame short, so the single Step below must be the one that ends the
        // count.
        w.StepSeconds(seconds - 0.05);
        EXPECT_EQ(done, 0) << to;
        EXPECT_NE(text.text, std::to_string(to) + " likes") << to;
        w.Step();
        EXPECT_EQ(done, 1) << to;
        EXPECT_EQ(text.text, std::to_string(to) + " likes") << to;
    }
}

TEST(UIAnimationTweens, DoNumberShowsWholeNumbersAndSurvivesABadFormat) {
    HeadlessWorld w(0.05f);
    auto& text = uibuild::Ui("Count", nullptr).gameObject().AddComponent<engine::Text>();
    UIAnimation::DoNumber(&text, 0, 100, "x{0}");
    // Three frames are 0.15 s into the count, where an unrounded value would show a decimal point.
    w.Step(3);
    ASSERT_EQ(text.text.rfind("x", 0), 0u);
    EXPECT_EQ(text.text.find('.'), std::string::npos);
    w.StepSeconds(1);
    EXPECT_EQ(text.text, "x100");

    UIAnimation::DoNumber(&text, 0, 5, "{broken");
    w.StepSeconds(0.5);
    EXPECT_EQ(text.text, "5");
    EXPECT_FALSE(w.Logged("[UIAnimaion] DoNumber: bad format").empty());
}

TEST(UIAnimationTweens, HelpersWithoutATargetLogAndDoNothing) {
    HeadlessWorld w;
    UIAnimation::DoScale(nullptr, 2, 1, 0, true);
    UIAnimation::DoMoveZ(nullptr, 0, 1, 1, 0, false, nullptr);
    UIAnimation::DoRotateZ(nullptr, 90, 1, 0, nullptr);
    UIAnimation::DoAlpha(nullptr, 0, 1, 1, 0, false, nullptr);
    UIAnimation::DoNumber(nullptr, 0, 1, "{}");
    EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 5);
    EXPECT_EQ(w.engine().tweens().ActiveCount(), 0);
}

TEST(UIAnimationTweens, AutoReverseComesBack) {
    HeadlessWorld w(0.05f);
    auto& g = engine::GameObject::Create("Star");
    int moved = 0, faded = 0;
    UIAnimation::DoScale(&g.transform(), 2, 1, 0, true);
    w.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(g.transform().localScale().x, 2);
    w.StepSeconds(0.65);
    EXPECT_FLOAT_EQ(g.transform().localScale().x, 1);

    UIAnimation::DoMoveZ(&g.transform(), 0, 5, 1, 0, true, [&] { ++moved; });
    w.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(g.transform().localPosition().z, 5);
    w.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(g.transform().localPosition().z, 0);
    EXPECT_EQ(moved, 1);

    auto& image = uibuild::Ui("Glow", nullptr).gameObject().AddComponent<engine::Image>();
    UIAnimation::DoAlpha(&image, 0.2f, 1, 1, 0, true, [&] { ++faded; });
    EXPECT_FLOAT_EQ(image.color.a, 0.2f);
    // One frame beyond the full second, so the return leg and its callback are both over.
    w.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(image.color.a, 0.2f);
    EXPECT_EQ(faded, 1);

    UIAnimation::DoRotateZ(&g.transform(), 90, 1, 0, nullptr);
    w.StepSeconds(0.7);
    EXPECT_NEAR(g.transform().eulerAngles().z, 90, 1e-3);
}
