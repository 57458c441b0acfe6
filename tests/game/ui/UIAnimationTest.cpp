/*
 * Checks the life of an animated panel: requests to show or hide it, the statuses it passes
 * through, the callbacks and events it fires, and where its slides begin and end. Most tests build
 * panels with PanelScene, change fields while the panel is idle, call Show or Hide and step 50 ms
 * frames before reading the result. Panels are not independent: requests pass through a shared
 * router, screens compete with each other, and children play with their parent. That is why
 * timings and the order of calls matter throughout.
 */
#include "game/ui/UIAnimation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PanelRouter.h"
#include "game/ui/PanelScene.h"
#include "game/ui/UIManager.h"

using game::UIAnimation;
using game::UIAnimStatus;
using Nav = UIAnimation::NavigationType;

// Follows one full cycle and counts each notification, so a callback or event that fires twice
// fails as surely as one that never fires.
TEST(UIAnimation, SlideInFromTheBottomEdgeAndOutAgain) {
    PanelScene s;
    UIAnimation& p = s.Panel("Panel");
    EXPECT_FALSE(p.gameObject().activeSelf()) << "hidden at start";
    std::vector<UIAnimStatus> seen;
    p.OnStatusChanged = [&](UIAnimStatus st) { seen.push_back(st); };
    int started = 0, shown = 0, shownEvent = 0, hidden = 0, hiddenEvent = 0;
    engine::Connection starting = p.m_StartEvent.AddListener([&] { ++started; });
    engine::Connection showing = p.m_ShowCompletedEvent.AddListener([&] { ++shownEvent; });
    engine::Connection hiding = p.m_HideCompletedEvent.AddListener([&] { ++hiddenEvent; });

    // The callback here belongs to this one request, while the listeners above stay on the panel.
    // Both kinds must report the completed show once.
    p.Show(
        nullptr, [&] { ++shown; }, false);
    EXPECT_EQ(p.status, UIAnimStatus::IsAnimationShow) << "an idle panel starts at once";
    EXPECT_TRUE(p.gameObject().activeSelf());
    // Half the screen plus half the panel below the centre.
    EXPECT_FLOAT_EQ(p.GetRectTransform()->anchoredPosition.y, -(960 + 400));
    s.w.StepSeconds(0.25);
    EXPECT_EQ(p.status, UIAnimStatus::IsShow);
    EXPECT_EQ(p.GetRectTransform()->anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownEvent, 1);

    p.Hide([&] { ++hidden; });
    // Four frames are enough for the slide out, one fewer than the five allowed for the slide in.
    s.w.StepSeconds(0.2);
    EXPECT_EQ(p.status, UIAnimStatus::IsHide);
    EXPECT_FLOAT_EQ(p.GetRectTransform()->anchoredPosition.y, -1360);
    EXPECT_FALSE(p.gameObject().activeSelf()) << "hideAtEnd";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(hiddenEvent, 1);
    // The exact list also proves that no status is reported twice and that none is skipped on the
    // way.
    EXPECT_EQ(seen,
              (std::vector<UIAnimStatus>{UIAnimStatus::IsAnimationShow, UIAnimStatus::IsShow,
                                         UIAnimStatus::IsAnimationHide, UIAnimStatus::IsHide}));
}

// A request for the state the panel is already in is dropped together with its callback. Code that
// waits for such a callback would wait forever, so callers must not rely on it to continue.
TEST(UIAnimation, RepeatedRequestsDoNothingAndCallNothing) {
    PanelScene s;
    UIAnimation& p = s.Panel("Panel");
    int calls = 0;
    p.Hide([&] { ++calls; });
    s.w.Step(10);
    EXPECT_EQ(p.status, UIAnimStatus::IsHide);
    p.Show();
    s.w.StepSeconds(0.5);
    p.Show(
        nullptr, [&] { ++calls; }, false);
    s.w.StepSeconds(0.5);
    EXPECT_EQ(p.status, UIAnimStatus::IsShow);
    EXPECT_EQ(calls, 0);
}

// An opposite request made in mid-slide neither cuts the slide short nor gets lost: it is kept
// until the running one ends, and both callbacks run.
TEST(UIAnimation, AHideAskedDuringTheSlideInWaitsForItThenHides) {
    PanelScene s;
    UIAnimation& p = s.Panel("Panel");
    int shown = 0, hidden = 0;
    p.Show(
        nullptr, [&] { ++shown; }, false);
    s.w.Step(2);
    p.Hide([&] { ++hidden; });
    // Two frames before the Hide and two after it make four of the slide's five, so the panel must
    // still be sliding in.
    s.w.Step(2);
    EXPECT_EQ(p.status, UIAnimStatus::IsAnimationShow) << "the hide waits";
    s.w.StepSeconds(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(p.status, UIAnimStatus::IsHide);
    EXPECT_FALSE(p.gameObject().activeSelf());

    // And a show asked while it hides waits, then shows.
    p.Show();
    s.w.StepSeconds(0.5);
    p.Hide();
    s.w.Step();
    EXPECT_EQ(p.status, UIAnimStatus::IsAnimationHide);
    p.Show();
    s.w.StepSeconds(1);
    EXPECT_EQ(p.status, UIAnimStatus::IsShow);
    EXPECT_TRUE(p.gameObject().activeSelf());
}

// A screen asked for while another screen is sliding in is dropped, not queued: B stays hidden
// after a full second, and its callback never runs. The lists in UIManager must agree with what is
// visible.
TEST(UIAnimation, TwoScreensAskedAtOnceShowOnlyTheFirst) {
    PanelScene s;
    UIAnimation& a = s.Panel("A", nullptr, Nav::Screen);
    UIAnimation& b = s.Panel("B", nullptr, Nav::Screen);
    int bShown = 0;
    a.Show();
    b.Show(
        nullptr, [&] { ++bShown; }, false);
    s.w.StepSeconds(1);
    EXPECT_EQ(a.status, UIAnimStatus::IsShow);
    EXPECT_EQ(b.status, UIAnimStatus::IsHide) << "dropped for good";
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(bShown, 0);
    ASSERT_EQ(game::UIManager::listScreen().size(), 1u);
    EXPECT_EQ(game::UIManager::CurScreen().Get(), &a);

    // A popup is not held back by a screen sliding in.
    UIAnimation& c = s.Panel("C", nullptr, Nav::Screen);
    UIAnimation& pop = s.Panel("Pop", nullptr, Nav::Popup);
    // A has finished its slide, so it no longer holds C back. The popup is asked for while C is
    // about to slide, and still gets through.
    c.Show();
    pop.Show();
    s.w.StepSeconds(1);
    EXPECT_EQ(c.status, UIAnimStatus::IsShow);
    EXPECT_EQ(pop.status, UIAnimStatus::IsShow);
    EXPECT_EQ(game::UIManager::listPopup().size(), 1u);

    int done = 0;
    // The callback means that the hides were requested, not that they are over. Code that needs
    // the panels gone has to wait for their statuses.
    game::UIManager::ResetAllUIAnimaion([&] { ++done; });
    EXPECT_EQ(done, 1) << "at once, before the hides end";
    s.w.StepSeconds(1);
    for (UIAnimation* p : {&a, &c, &pop}) EXPECT_EQ(p->status, UIAnimStatus::IsHide);
}

// The callback passed as the third argument of Show is kept until the next hide and then
// forgotten, so the second cycle must leave the count at 1.
TEST(UIAnimation, TheOneShotHideCallbackRunsExactlyOnce) {
    PanelScene s;
    UIAnimation& p = s.Panel("Panel");
    int onHide = 0;
    p.Show(
        nullptr, nullptr, [&] { ++onHide; }, false);
    s.w.StepSeconds(0.5);
    p.Hide();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(onHide, 1);
    p.Show();
    s.w.StepSeconds(0.5);
    p.Hide();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(onHide, 1);
}

// The end of a hide switches the object off, and a Show made from its callback must win over that.
// If the two got out of order, the panel would report IsShow on an inactive object.
TEST(UIAnimation, ShowingAgainFromTheHideCallbackKeepsThePanelUp) {
    PanelScene s;
    UIAnimation& p = s.Panel("Panel");
    p.Show();
    s.w.StepSeconds(0.5);
    p.Hide([&] { p.Show(); });
    s.w.StepSeconds(1);
    EXPECT_EQ(p.status, UIAnimStatus::IsShow);
    EXPECT_TRUE(p.gameObject().activeSelf());
}

// With the time scale at 0 a tween on game time would never advance, so a paused game could
// neither open nor close its menus. Slides and fades are both covered.
TEST(UIAnimation, ShowAndHideRunOnUnscaledTime) {
    PanelScene s;
    UIAnimation& slide = s.Panel("Slide");
    UIAnimation& fade = s.Panel("Fade");
    fade.animationIn = UIAnimation::Type::FadeIn;
    fade.animationOut = UIAnimation::Type::FadeOut;
    engine::Time::timeScale(0);
    slide.Show();
    fade.Show();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(slide.status, UIAnimStatus::IsShow);
    EXPECT_EQ(fade.status, UIAnimStatus::IsShow);
    slide.Hide();
    fade.Hide();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(slide.status, UIAnimStatus::IsHide);
    EXPECT_EQ(fade.status, UIAnimStatus::IsHide);
}

// A fade needs a CanvasGroup and adds one if the panel has none. A slide adds none, but it resets
// the alpha of one it finds, so a panel left half transparent is visible when it slides in.
TEST(UIAnimation, FadesAddAGroupAndSlidesOnlyForceAnExistingOneOpaque) {
    PanelScene s;
    UIAnimation& fade = s.Panel("Fade");
    fade.animationIn = UIAnimation::Type::FadeIn;
    fade.animationOut = UIAnimation::Type::FadeOut;
    fade.hideAtEnd = false;
    EXPECT_EQ(fade.gameObject().GetComponent<engine::CanvasGroup>(), nullptr);
    fade.Show();
    auto* group = fade.gameObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Checked before any frame has run: the alpha must be 0 at once, or the panel would flash up
    // opaque before fading in.
    EXPECT_EQ(group->alpha, 0);
    s.w.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    fade.Hide();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(fade.status, UIAnimStatus::IsHide);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_TRUE(fade.gameObject().activeSelf()) << "hideAtEnd off: hidden at alpha 0, active";

    UIAnimation& slide = s.Panel("Slide");
    slide.Show();
    EXPECT_EQ(slide.gameObject().GetComponent<engine::CanvasGroup>(), nullptr);
    s.w.StepSeconds(0.5);
    slide.Hide();
    s.w.StepSeconds(0.5);
    auto& own = slide.gameObject().AddComponent<engine::CanvasGroup>();
    // 0.2 stands for a leftover from an earlier fade. The slide has to replace it with 1 within
    // the Show call itself.
    own.alpha = 0.2f;
    slide.Show();
    EXPECT_EQ(own.alpha, 1);
}

// The parent counts as shown only when its slowest child is done, and children asked to stay out
// are left alone.
TEST(UIAnimation, ChildrenPlayWithTheirParentAndTheLastReportsCompletion) {
    PanelScene s;
    UIAnimation& parent = s.Panel("Parent");
    UIAnimation& first = s.Panel("First", parent.GetRectTransform());
    UIAnimation& last = s.Panel("Last", parent.GetRectTransform());
    UIAnimation& skipped = s.Panel("Skipped", parent.GetRectTransform());
    skipped.dontPlayWithParent = true;
    first.timeAnimationIn = 0.1f;
    last.timeAnimationIn = 0.5f;
    parent.Show();
    s.w.StepSeconds(0.25);
    EXPECT_EQ(parent.status, UIAnimStatus::IsAnimationShow) << "waits for the last child";
    // The first child needs only 0.1 s yet is still hidden after 0.25 s, and is shown two frames
    // later at 0.35 s. That fits children starting after the parent's own slide: 0.25 + 0.1 = 0.35
    // s, and 0.25 + 0.5 = 0.75 s for the last, inside the 0.85 s stepped in all.
    EXPECT_EQ(first.status, UIAnimStatus::IsHide) << "children skip the animating statuses";
    s.w.Step(2);
    EXPECT_EQ(first.status, UIAnimStatus::IsShow);
    s.w.StepSeconds(0.5);
    EXPECT_EQ(last.status, UIAnimStatus::IsShow);
    EXPECT_EQ(parent.status, UIAnimStatus::IsShow);
    EXPECT_EQ(skipped.status, UIAnimStatus::IsHide);
    EXPECT_FALSE(skipped.gameObject().activeSelf());

    parent.Hide();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(parent.status, UIAnimStatus::IsHide);
    EXPECT_EQ(first.status, UIAnimStatus::IsHide);
    EXPECT_EQ(last.status, UIAnimStatus::IsHide);
}

// The child's 5 s would hold the parent back far beyond this test if it were counted, so being
// shown after 0.25 s proves that only children which really play are waited for.
TEST(UIAnimation, APanelWhoseChildrenAllStayOutCompletesWithItsOwnTween) {
    PanelScene s;
    UIAnimation& parent = s.Panel("Parent");
    UIAnimation& child = s.Panel("Child", parent.GetRectTransform());
    child.dontPlayWithParent = true;
    child.timeAnimationIn = 5;
    parent.Show();
    s.w.StepSeconds(0.25);
    EXPECT_EQ(parent.status, UIAnimStatus::IsShow);
}

TEST(UIAnimation, PlaybackSwapsTheSlideEnds) {
    PanelScene s;
    UIAnimation& p = s.Panel("Panel");
    p.startPos = UIAnimation::MovePosition::TopScreenEdge;
    p.endPos = UIAnimation::MovePosition::LeftScreenEdge;
    // Passing true makes the slide start from endPos: x = -(half the screen 540 + half the panel
    // 540) = -1080. Without it the panel would start above the top edge, at y = 960 + 400 = 1360.
    p.Show(true);
    EXPECT_EQ(p.GetRectTransform()->anchoredPosition, (engine::Vec2{-(540 + 540), 0}));
    s.w.StepSeconds(0.5);
    p.Hide();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(p.GetRectTransform()->anchoredPosition, (engine::Vec2{-(540 + 540), 0}))
        << "a hide is never played back";
}

// The corner pivot makes the offsets uneven, so a formula that ignored the pivot or mixed up width
// and height would give other numbers.
TEST(UIAnimation, SlideEndPoints) {
    PanelScene s;
    UIAnimation& p = s.Panel("Panel");
    p.GetRectTransform()->pivot = {0, 1};
    struct Case {
        UIAnimation::MovePosition where;
        engine::Vec2 expected;
    };
    using P = UIAnimation::MovePosition;
    // xOffset = 540 + 1080 × 0, yOffset = 960 + 800 × 1; the laid-out screen canvas sits
    // at the middle of the screen.
    for (auto [where, expected] :
         {Case{P::ParentPosition, {540, 960}}, Case{P::LocalPosition, {0, 0}},
          Case{P::TopScreenEdge, {0, 1760}}, Case{P::RightScreenEdge, {540, 0}},
          Case{P::BottomScreenEdge, {0, -1760}}, Case{P::LeftScreenEdge, {-540, 0}}})
        EXPECT_EQ(p.GetPosition(where), expected) << static_cast<int>(where);

    s.w.logs().Clear();
    // 9 matches none of the named positions and so takes the default branch, which answers the
    // origin and logs. The log is cleared first so that the count covers this call alone.
    EXPECT_EQ(p.GetPosition(static_cast<P>(9)), (engine::Vec2{0, 0}));
    EXPECT_EQ(s.w.Logged("[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the "
                         "default setting!")
                  .size(),
              1u);
}

// Setup mistakes must leave a panel hidden with a message in the log, and must not block the
// panels around it.
TEST(UIAnimation, FailuresFallBackToHiddenAndLog) {
    PanelScene s;
    // No canvas anywhere in its tree: the end point cannot be worked out.
    auto& loose = uibuild::Ui("Loose", nullptr);
    auto& a = loose.gameObject().AddComponent<UIAnimation>();
    EXPECT_EQ(a.GetPosition(UIAnimation::MovePosition::TopScreenEdge), (engine::Vec2{0, 0}));
    EXPECT_EQ(s.w.Logged("[UIAnimaion] GetPosition: Loose ").size(), 1u);

    // A panel with a plain transform.
    auto& plain = engine::GameObject::Create("Plain").AddComponent<UIAnimation>();
    s.w.Step();
    plain.Show();
    // The failure is settled inside Show, so the status is already back to IsHide before another
    // frame runs.
    EXPECT_EQ(plain.status, UIAnimStatus::IsHide);
    EXPECT_EQ(s.w.Logged("[UIAnimaion] SlideIn: FalsePlain | ").size(), 1u);

    // No animation kind: a warning, and the panel can still be used afterwards.
    UIAnimation& none = s.Panel("None", nullptr, Nav::Screen);
    none.animationIn = UIAnimation::Type::None;
    none.Show();
    EXPECT_EQ(s.w.Logged(" not implemented!").size(), 1u);
    EXPECT_EQ(none.status, UIAnimStatus::IsHide);
    UIAnimation& next = s.Panel("Next", nullptr, Nav::Screen);
    // A screen whose animation could not start must give up its claim as the moving screen,
    // otherwise this request would be dropped like B in the test of two screens.
    next.Show();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(next.status, UIAnimStatus::IsShow) << "the broken screen holds no other back";
}

// The panel is built by hand because PanelScene::Panel steps a frame before it returns, and
// animationAtStart has to be set before the component starts.
TEST(UIAnimation, AStartAnimationShowsFromStart) {
    PanelScene s;
    auto& rt = uibuild::Ui("Auto", s.canvas, {1080, 800});
    auto& p = rt.gameObject().AddComponent<UIAnimation>();
    p.animationAtStart = true;
    s.w.Step();
    EXPECT_EQ(p.status, UIAnimStatus::IsAnimationShow);
    s.w.StepSeconds(0.5);
    EXPECT_EQ(p.status, UIAnimStatus::IsShow);
}

// Uses a bare world in place of PanelScene, which would add a UIManager. The viewport is set by
// hand because the slide distances depend on it.
TEST(UIAnimation, PanelsShowAndHideWithoutAUIManager) {
    HeadlessWorld w(0.05f);
    auto& canvas = uibuild::OverlayCanvas();
    engine::Engine::Current().input().raw.viewportSize({1080, 1920});
    auto& rt = uibuild::Ui("Lonely", &canvas.transform(), {1080, 800});
    auto& a = rt.gameObject().AddComponent<UIAnimation>();
    a.navigation = Nav::Screen;
    w.Step();
    a.Show();
    w.StepSeconds(0.5);
    EXPECT_EQ(a.status, UIAnimStatus::IsShow);
    // The current screen is tracked even though no UIManager exists in the scene.
    EXPECT_EQ(game::UIManager::CurScreen().Get(), &a);
    a.Hide();
    w.StepSeconds(0.5);
    EXPECT_EQ(a.status, UIAnimStatus::IsHide);

    // A router switched off cannot run a request: it says so instead of keeping quiet.
    game::PanelRouter::Instance()->gameObject().SetActive(false);
    // The request is given up and not kept for later: the panel stays hidden, and exactly one
    // message tells why.
    a.Show();
    w.StepSeconds(0.5);
    EXPECT_EQ(a.status, UIAnimStatus::IsHide);
    EXPECT_EQ(w.Logged("[PanelRouter] the router's object is switched off").size(), 1u);
}
