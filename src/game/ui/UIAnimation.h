#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimStatus.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// Shows and hides one panel of the interface with a slide or a fade, and plays the same
// on its child panels. Show and hide requests queue: a request that finds the panel
// animating waits frame by frame on the PanelRouter, then re-tests the status. Every tween
// of a show or hide runs on unscaled time, so panels move while the game is paused.
// Prefab fields: navigation, dontPlayWithParent, hideAtStart, hideAtEnd, animationAtStart,
// status, animationIn, startPos, timeAnimationIn, timeDelayIn, animationOut, endPos,
// timeAnimationOut, timeDelayOut.
class UIAnimation : public engine::Component {
public:
    enum class Type { None = 0, SlideIn = 1, SlideOut = 2, FadeIn = 3, FadeOut = 4 };
    enum class MovePosition {
        ParentPosition = 0,
        LocalPosition = 1,
        TopScreenEdge = 2,
        RightScreenEdge = 3,
        BottomScreenEdge = 4,
        LeftScreenEdge = 5,
    };
    // Screen and Popup panels join the PanelRouter's registry when they animate; the
    // others behave alike.
    enum class NavigationType { None = 0, Screen = 1, Menu = 2, Popup = 3, Toast = 4 };

    using Callback = std::function<void()>;
    // Callbacks the scene attaches; invoking the list calls each.
    using AnimEvent = engine::Signal<>;
    using OnStatusChangedDelegate = std::function<void(UIAnimStatus)>;

    NavigationType navigation = NavigationType::None;
    bool dontPlayWithParent = false;
    bool hideAtStart = true;
    bool hideAtEnd = true;
    bool animationAtStart = false;
    UIAnimStatus status = UIAnimStatus::IsHide;
    OnStatusChangedDelegate OnStatusChanged;
    Type animationIn = Type::FadeIn;
    MovePosition startPos = MovePosition::ParentPosition;
    float timeAnimationIn = 0.25f;
    float timeDelayIn = 0;
    AnimEvent m_StartEvent;
    AnimEvent m_ShowCompletedEvent;
    Type animationOut = Type::FadeOut;
    MovePosition endPos = MovePosition::ParentPosition;
    float timeAnimationOut = 0.175f;
    float timeDelayOut = 0;
    AnimEvent m_HideCompletedEvent;
    // Runs once, at the next completed hide; Show replaces it.
    Callback onHideCompleted;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static void Describe(engine::Fields<UIAnimation>& f);

    UIAnimStatus Status() const { return status; }
    // Stores a new status and tells OnStatusChanged; the same status again tells nobody.
    void Status(UIAnimStatus value);
    bool IsAnimation() const {
        return status == UIAnimStatus::IsAnimationShow || status == UIAnimStatus::IsAnimationHide;
    }
    AnimEvent& OnStart() { return m_StartEvent; }
    AnimEvent& OnShowCompleted() { return m_ShowCompletedEvent; }
    AnimEvent& OnHideCompleted() { return m_HideCompletedEvent; }
    engine::RectTransform* GetRectTransform();

    // Requests; each returns at once.
    void Show() { Show(nullptr, nullptr, false); }
    void Show(bool playback) { Show(nullptr, nullptr, playback); }
    virtual void Show(Callback onStart, Callback onCompleted, bool playback);
    // Also sets the one-shot hide callback (nothing clears it).
    virtual void Show(Callback onStart, Callback onCompleted, Callback onHide, bool playback);
    void Hide() { Hide(nullptr); }
    virtual void Hide(Callback onCompleted);

    // The request routines, stepped once a frame on the PanelRouter.
    engine::Routine ShowAsync(bool playback, Callback onStart, Callback onCompleted);
    engine::Routine HideAsync(Callback onCompleted);

    // Registers the panel and starts the animation now, whatever the status.
    void Play(Type type, bool playBack, Callback onStart, Callback onShowCompleted,
              Callback onHideCompleted);

    // The four tween programs.
    void SlideIn(engine::RectTransform& rect, engine::Vec2 from, float duration, float delay,
                 Callback onStart, Callback onComplete, engine::Ease ease);
    void SlideOut(engine::RectTransform& rect, engine::Vec2 to, float duration, float delay,
                  Callback onComplete, engine::Ease ease);
    void FaceIn(engine::RectTransform& rect, float duration, float delay, float end,
                Callback onStart, Callback onComplete, engine::Ease ease);
    void FaceOut(engine::RectTransform& rect, float duration, float delay, float end,
                 Callback onComplete, engine::Ease ease);

    // Plays the child panels (those not marked dontPlayWithParent); the callback runs when
    // the last of them completes, or at once when there are none.
    void ShowElements(Callback actionOnCompleted);
    void HideElements(Callback actionOnCompleted);

    // The anchored position a slide starts or ends at.
    engine::Vec2 GetPosition(MovePosition movePosition);

    // General tween helpers. Without a target they log an error and do nothing.
    static void DoShakeScreen(engine::Transform* transform, float duration, float strength,
                              float delay, Callback onDone);
    static void DoScale(engine::Transform* transform, float scaleTo, float duration, float delay,
                        bool autoReverse);
    static void DoMoveZ(engine::Transform* transform, float from, float to, float duration,
                        float delay, bool autoReverse, Callback onDone);
    static void DoRotateZ(engine::Transform* transform, float to, float duration, float delay,
                          Callback onDone);
    static void DoAlpha(engine::Image* image, float from, float to, float duration, float delay,
                        bool autoReverse, Callback onDone);
    // Counts `text` from startValue to endValue in clamp(endValue × scale, 0.25, 1.5)
    // seconds, showing each whole number through `format` ("{}" or "{0}" style).
    static void DoNumber(engine::Text* text, int startValue, int endValue, std::string format,
                         float timeAnimationScale = 0.01f);
    static void DoNumber(engine::Text* text, int startValue, int endValue, std::string format,
                         std::string soundStart, std::string soundEnd, Callback onDone,
                         float timeAnimationScale = 0.01f);

    void Awake() override;
    void Start() override;

private:
    // The group-alpha component, looked up (and added when `add`) on first use.
    engine::CanvasGroup* Group(bool add);
    void Cascade(bool show, Callback actionOnCompleted);
    // The end of SlideOut and FaceOut.
    void HideCompleted(const Callback& onComplete);
    // The end of SlideIn and FaceIn, once the children have shown too.
    void ShowCompleted(const Callback& onComplete);
    static void AsShowTween(engine::TweenHandle tween, engine::Ref<UIAnimation> self, float delay,
                            engine::Ease ease, Callback onStart, Callback onComplete);
    void Register();
    bool AnotherOfMyRoleShowing() const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::UIAnimation::Type> {
    using T = game::UIAnimation::Type;
    static constexpr std::array<std::pair<std::string_view, T>, 5> values{
        {{"None", T::None},
         {"SlideIn", T::SlideIn},
         {"SlideOut", T::SlideOut},
         {"FadeIn", T::FadeIn},
         {"FadeOut", T::FadeOut}}};
};

template <>
struct engine::EnumNames<game::UIAnimation::MovePosition> {
    using P = game::UIAnimation::MovePosition;
    static constexpr std::array<std::pair<std::string_view, P>, 6> values{
        {{"ParentPosition", P::ParentPosition},
         {"LocalPosition", P::LocalPosition},
         {"TopScreenEdge", P::TopScreenEdge},
         {"RightScreenEdge", P::RightScreenEdge},
         {"BottomScreenEdge", P::BottomScreenEdge},
         {"LeftScreenEdge", P::LeftScreenEdge}}};
};

template <>
struct engine::EnumNames<game::UIAnimation::NavigationType> {
    using N = game::UIAnimation::NavigationType;
    static constexpr std::array<std::pair<std::string_view, N>, 5> values{{{"None", N::None},
                                                                           {"Screen", N::Screen},
                                                                           {"Menu", N::Menu},
                                                                           {"Popup", N::Popup},
                                                                           {"Toast", N::Toast}}};
};
