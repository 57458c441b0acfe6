/*
 * Turns show and hide requests into tweens and keeps the panel's status in step with them. A
 * request becomes a routine on the PanelRouter, which waits out a running animation, sets the
 * animating status and calls Play. Play registers the panel and starts one of four tween programs,
 * whose end leads to ShowCompleted or HideCompleted, where the resting status is set and the
 * callbacks run. Cascade plays child panels after the parent's tween on a show and alongside it on
 * a hide. Callbacks hold a Ref and test it, because the panel may be gone by the time they run.
 */
#include "game/ui/UIAnimation.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/PanelRouter.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

engine::TweenManager& Tweens() {
    return engine::Engine::Current().tweens();
}

// The scene editor kept durations and delays within 0..10 s; data files get the same.
float Seconds(float s) {
    // A NaN fails the first test and becomes 0, as does -1; 12 becomes 10.
    return s > 0 ? (s < 10 ? s : 10) : 0;
}

// The rect is the tween's target, the same object SlideIn, SlideOut and FaceIn hand to Complete or
// Kill to end an earlier move.
engine::TweenHandle MoveAnchored(engine::RectTransform& rect, Vec2 to, float duration) {
    engine::RectTransform* r = &rect;  // used only while the target lives
    return Tweens().To<Vec3>(
        r, [r] { return Vec3(r->anchoredPosition); }, [r](Vec3 v) { r->anchoredPosition = v.xy(); },
        Vec3(to), duration);
}

// The target is the group, not the rect, so ending the moves of a panel does not end its fade;
// FaceIn has to kill both.
engine::TweenHandle Fade(engine::CanvasGroup& group, float to, float duration) {
    engine::CanvasGroup* g = &group;
    return Tweens().To<float>(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

// A value outside the table falls back to its number, so 7 is logged as "7".
std::string TypeName(UIAnimation::Type type) {
    for (auto& [name, value] : engine::EnumNames<UIAnimation::Type>::values)
        if (value == type) return std::string(name);
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void UIAnimation::Describe(engine::Fields<UIAnimation>& f) {
    f("navigation", &UIAnimation::navigation)("dontPlayWithParent",
                                              &UIAnimation::dontPlayWithParent)(
        "hideAtStart", &UIAnimation::hideAtStart)("hideAtEnd", &UIAnimation::hideAtEnd)(
        "animationAtStart", &UIAnimation::animationAtStart)("status", &UIAnimation::status)(
        "animationIn", &UIAnimation::animationIn)("startPos", &UIAnimation::startPos)(
        "timeAnimationIn", &UIAnimation::timeAnimationIn)("timeDelayIn", &UIAnimation::timeDelayIn)(
        "animationOut", &UIAnimation::animationOut)("endPos", &UIAnimation::endPos)(
        "timeAnimationOut", &UIAnimation::timeAnimationOut)("timeDelayOut",
                                                            &UIAnimation::timeDelayOut);
}

void UIAnimation::Status(UIAnimStatus value) {
    if (value == status) return;
    status = value;
    // Called after the new value is stored, so a listener that reads the status sees the same
    // value it is given.
    if (OnStatusChanged) OnStatusChanged(value);
}

engine::RectTransform* UIAnimation::GetRectTransform() {
    // The cast gives null for a plain transform. Nothing is cached then, so the next call tries
    // again, and Play reports the missing rect as an error.
    if (!rectTransform) rectTransform.Reset(dynamic_cast<engine::RectTransform*>(&transform()));
    return rectTransform.Get();
}

// With `add` false a missing group stays missing and the next call looks again. FaceIn and FaceOut
// pass true and rely on a non-null result.
engine::CanvasGroup* UIAnimation::Group(bool add) {
    if (!canvasGroup) {
        engine::RectTransform* rect = GetRectTransform();
        engine::GameObject& owner = rect ? rect->gameObject() : gameObject();
        auto* group = owner.GetComponent<engine::CanvasGroup>();
        if (!group && add) group = &owner.AddComponent<engine::CanvasGroup>();
        canvasGroup.Reset(group);
    }
    return canvasGroup.Get();
}

void UIAnimation::Awake() {
    GetRectTransform();
}

void UIAnimation::Start() {
    try {
        // Must come before Show: the tween programs that bring a panel in switch the object on
        // again, and this line would otherwise undo that.
        gameObject().SetActive(!hideAtStart);
        if (animationAtStart) Show();
    } catch (const std::exception& e) {
        engine::Log::ErrorF("[UIAnimation] {}{}{}", gameObject().name(), std::string(37, '!'),
                            e.what());
    }
}

void UIAnimation::Show(Callback onStart, Callback onCompleted, bool playback) {
    // The null hide callback also replaces one stored by an earlier Show.
    Show(std::move(onStart), std::move(onCompleted), nullptr, playback);
}

void UIAnimation::Show(Callback onStart, Callback onCompleted, Callback onHide, bool playback) {
    // Stored at the request, before the routine decides anything: a Show that is then ignored
    // because the panel is already shown still changes what the next hide calls.
    onHideCompleted = std::move(onHide);
    PanelRouter::Run(ShowAsync(playback, std::move(onStart), std::move(onCompleted)));
}

void UIAnimation::Hide(Callback onCompleted) {
    PanelRouter::Run(HideAsync(std::move(onCompleted)));
}

// Looks for a panel with this one's navigation that is animating in. The panel itself counts, so a
// second Show during its own show is dropped too. Register lists Screen and Popup panels only, so
// the other roles do not block one another.
bool UIAnimation::AnotherOfMyRoleShowing() const {
    auto showing = [this](const std::vector<engine::Ref<UIAnimation>>& list) {
        for (auto& ref : list)
            if (UIAnimation* p = ref.Get();
                p && p->navigation == navigation && p->status == UIAnimStatus::IsAnimationShow)
                return true;
        return false;
    };
    const PanelRegistry& registry = PanelRouter::Registry();
    return showing(registry.listScreen) || showing(registry.listPopup);
}

// The routine runs on the PanelRouter, so after each wait it re-checks that the panel lives.
engine::Routine UIAnimation::ShowAsync(bool playback, Callback onStart, Callback onCompleted) {
    engine::Ref<UIAnimation> self(this);
    // Tested once, before the wait, and the request is dropped rather than queued: neither onStart
    // nor onCompleted will run. For example, a popup requested while another popup is still
    // animating in does not appear.
    if (AnotherOfMyRoleShowing()) co_return;
    while (self && self->IsAnimation()) co_await engine::NextFrame{};
    // A show that waited out the panel's hide finds IsHide and goes on. If the panel is shown by
    // now, the request ends without running its callbacks.
    if (!self || self->status == UIAnimStatus::IsShow) co_return;
    // Set before Play, so that other requests see the panel as busy, and because Play reads this
    // status to know what to restore when the type has no animation.
    self->Status(UIAnimStatus::IsAnimationShow);
    self->Play(self->animationIn, playback, std::move(onStart), std::move(onCompleted), nullptr);
}

engine::Routine UIAnimation::HideAsync(Callback onCompleted) {
    engine::Ref<UIAnimation> self(this);
    while (self && self->IsAnimation()) co_await engine::NextFrame{};
    // A hide that waited out a show finds IsShow and goes on. On a panel already hidden,
    // onCompleted is not called.
    if (!self || self->status == UIAnimStatus::IsHide) co_return;
    self->Status(UIAnimStatus::IsAnimationHide);
    self->Play(self->animationOut, false, nullptr, nullptr, std::move(onCompleted));
}

// Lists the panel once under its role and makes it the current one. Play calls this for hides as
// well, so CurPopup can be a popup that is on its way out.
void UIAnimation::Register() {
    auto join = [this](std::vector<engine::Ref<UIAnimation>>& list, engine::Ref<UIAnimation>& cur) {
        bool listed = false;
        for (auto& ref : list) listed = listed || ref.Get() == this;
        if (!listed) list.emplace_back(this);
        if (cur.Get() != this) cur.Reset(this);
    };
    PanelRegistry& registry = PanelRouter::Registry();
    if (navigation == NavigationType::Popup) join(registry.listPopup, registry.CurPopup);
    if (navigation == NavigationType::Screen) join(registry.listScreen, registry.CurScreen);
}

// The In types take onStart and onShown, the Out types only onHidden, so `type` has to fit the
// request: an animationIn of SlideOut would end in HideCompleted and never call onShown. ShowAsync
// and HideAsync set the animating status beforehand; children played by Cascade skip it and go
// straight to the resting status at the end.
void UIAnimation::Play(Type type, bool playBack, Callback onStart, Callback onShown,
                       Callback onHidden) {
    try {
        Register();
        engine::RectTransform* rect = GetRectTransform();
        if (!rect) throw std::runtime_error("the panel has a plain transform, not a RectTransform");
        switch (type) {
            case Type::SlideIn:
                // Playback enters from the other end: with startPos LeftScreenEdge and endPos
                // RightScreenEdge, a normal show comes from the left and a playback show from the
                // right.
                SlideIn(*rect, GetPosition(playBack ? endPos : startPos), Seconds(timeAnimationIn),
                        Seconds(timeDelayIn), std::move(onStart), std::move(onShown),
                        engine::Ease::OutCubic);
                break;
            case Type::SlideOut:
                SlideOut(*rect, GetPosition(playBack ? startPos : endPos),
                         Seconds(timeAnimationOut), Seconds(timeDelayOut), std::move(onHidden),
                         engine::Ease::InCubic);
                break;
            case Type::FadeIn:
                FaceIn(*rect, Seconds(timeAnimationIn), Seconds(timeDelayIn), 1, std::move(onStart),
                       std::move(onShown), engine::Ease::OutCubic);
                break;
            case Type::FadeOut:
                FaceOut(*rect, Seconds(timeAnimationOut), Seconds(timeDelayOut), 0,
                        std::move(onHidden), engine::Ease::InCubic);
                break;
            // Type::None comes here too. None of the request's callbacks is called.
            default:
                engine::Log::WarningF("[UIAnimaion] {}: animation {} not implemented!",
                                      gameObject().name(), TypeName(type));
                // Nothing will end this request: give the panel back the status it had, so
                // it (and every panel of its role) can still be shown and hidden.
                if (status == UIAnimStatus::IsAnimationShow) Status(UIAnimStatus::IsHide);
                if (status == UIAnimStatus::IsAnimationHide) Status(UIAnimStatus::IsShow);
                break;
        }
    } catch (const std::exception& e) {
        // A failed start leaves no tween to finish the request. Without a resting status here,
        // later requests would wait on IsAnimation frame after frame.
        Status(UIAnimStatus::IsHide);
        engine::Log::ErrorF("[UIAnimaion] SlideIn: False{} | at UIAnimation.Play {}",
                            gameObject().name(), e.what());
    }
}

// The tween that brings a panel in, on interface time: it announces the start, and at its
// end shows the children and then reports the panel shown.
void UIAnimation::AsShowTween(engine::TweenHandle tween, engine::Ref<UIAnimation> self, float delay,
                              engine::Ease ease, Callback onStart, Callback onComplete) {
    tween.SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(true)
        .OnStart([self, onStart] {
            if (onStart) onStart();
            if (self) self->m_StartEvent.Invoke();
        })
        .OnComplete([self, onComplete] {
            // A requested panel keeps IsAnimationShow while its children play, so a hide asked for
            // in the meantime waits for them as well.
            if (self)
                self->ShowElements([self, onComplete] {
                    if (self) self->ShowCompleted(onComplete);
                });
        });
}

void UIAnimation::SlideIn(engine::RectTransform& rect, Vec2 from, float duration, float delay,
                          Callback onStart, Callback onComplete, engine::Ease ease) {
    // A slide does not animate alpha, and an earlier FaceOut may have left it at 0: without this,
    // a panel that fades out and slides in would stay invisible. No group means nothing to
    // restore, so none is added.
    if (engine::CanvasGroup* group = Group(false)) group->alpha = 1;
    gameObject().SetActive(true);
    // Has to precede the next line, or the end value of an earlier move would overwrite the
    // starting position.
    Tweens().Complete(rect, false);
    rect.anchoredPosition = from;
    engine::Ref<UIAnimation> self(this);
    // Each slide in ends at this shared position, whatever position the panel had in the scene.
    AsShowTween(MoveAnchored(rect, UIManager::startAnchoredPosition2D, duration), self, delay, ease,
                std::move(onStart), std::move(onComplete));
}

void UIAnimation::SlideOut(engine::RectTransform& rect, Vec2 to, float duration, float delay,
                           Callback onComplete, engine::Ease ease) {
    Tweens().Kill(rect, true);
    engine::Ref<UIAnimation> self(this);
    MoveAnchored(rect, to, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(true)
        .OnComplete([self, onComplete] {
            if (self) self->HideCompleted(onComplete);
        });
    // Nothing waits for the children: HideCompleted follows the end of the panel's own tween
    // alone.
    HideElements(nullptr);
}

void UIAnimation::FaceIn(engine::RectTransform& rect, float duration, float delay, float end,
                         Callback onStart, Callback onComplete, engine::Ease ease) {
    engine::CanvasGroup* group = Group(true);
    // Done before the object is switched on, so that activating it does not show the panel at its
    // old alpha.
    group->alpha = 0;
    gameObject().SetActive(true);
    Tweens().Kill(*group, true);
    // Fades run on the group and moves on the rect, so both are cleared; a leftover slide would
    // carry the panel away while it fades in.
    Tweens().Kill(rect, true);
    engine::Ref<UIAnimation> self(this);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    // Placed first, faded from the next tween step on.
    MoveAnchored(rect, UIManager::startAnchoredPosition2D, 0).SetUpdate(true).OnComplete([=] {
        // This runs from a tween's completion, after FaceIn has returned, so the panel and its
        // group are both tested again.
        if (!self || !groupRef) return;
        AsShowTween(Fade(*groupRef, end, duration), self, delay, ease, onStart, onComplete);
    });
}

// Fades from the current alpha and leaves the group at `end`, for which Play passes 0. The next
// SlideIn or FaceIn sets the alpha anew.
void UIAnimation::FaceOut(engine::RectTransform&, float duration, float delay, float end,
                          Callback onComplete, engine::Ease ease) {
    engine::CanvasGroup* group = Group(true);
    Tweens().Kill(*group, true);
    engine::Ref<UIAnimation> self(this);
    Fade(*group, end, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(true)
        .OnComplete([self, onComplete] {
            if (self) self->HideCompleted(onComplete);
        });
    HideElements(nullptr);
}

void UIAnimation::ShowElements(Callback actionOnCompleted) {
    Cascade(true, std::move(actionOnCompleted));
}

void UIAnimation::HideElements(Callback actionOnCompleted) {
    Cascade(false, std::move(actionOnCompleted));
}

// Calls Play on the children directly, without the status tests of ShowAsync and HideAsync, so a
// child already shown plays its animation again. Each child cascades to its own children in turn,
// so on a show the callback waits for the last child's descendants too.
void UIAnimation::Cascade(bool show, Callback actionOnCompleted) {
    std::vector<engine::Ref<UIAnimation>> children;
    for (auto& child : transform().ChildrenSnapshot())
        if (auto* a = child->GetComponent<UIAnimation>(); a && !a->dontPlayWithParent)
            children.emplace_back(a);
    if (children.empty()) {
        if (actionOnCompleted) actionOnCompleted();
        return;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Playing one child can run callbacks that destroy a later one, so each Ref is resolved
        // only when its turn comes.
        UIAnimation* child = children[i].Get();
        if (!child) continue;
        // Only the last child reports completion, whatever the others do.
        Callback done = i + 1 == children.size() ? actionOnCompleted : nullptr;
        if (show)
            child->Play(child->animationIn, false, nullptr, std::move(done), nullptr);
        else
            child->Play(child->animationOut, false, nullptr, nullptr, std::move(done));
    }
}

void UIAnimation::ShowCompleted(const Callback& onComplete) {
    // Comes first, so that the callbacks below find the panel at rest and a Hide they request need
    // not wait.
    Status(UIAnimStatus::IsShow);
    if (onComplete) onComplete();
    m_ShowCompletedEvent.Invoke();
}

void UIAnimation::HideCompleted(const Callback& onComplete) {
    // Taken first: a callback below may show the panel again and set a new one.
    Callback once = std::move(onHideCompleted);
    onHideCompleted = nullptr;
    // Set before the callbacks, so that a Show requested by one of them finds the panel hidden.
    // The order is the status listener, the request's onComplete, the scene's event, then the
    // one-shot callback.
    Status(UIAnimStatus::IsHide);
    if (onComplete) onComplete();
    m_HideCompletedEvent.Invoke();
    if (once) once();
    // A callback that showed the panel again keeps it up.
    if (hideAtEnd && status == UIAnimStatus::IsHide) gameObject().SetActive(false);
}

Vec2 UIAnimation::GetPosition(MovePosition movePosition) {
    return UIManager::GetPosition(GetRectTransform(), movePosition);
}

}  // namespace game
