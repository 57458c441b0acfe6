/*
 * Runs the session's one toast strip. The static calls look up the registered instance and end in
 * the five-argument Show, which picks icon and sound and then either slides the strip in or
 * cross-fades the text already on it. The countdown lies in the session: Show sets it, AutoHide
 * drains it frame by frame, and Hide only zeroes it, leaving the slide out to AutoHide. Status
 * goes from IsHide over IsAnimationShow to IsShow and back, while slidingOut_ marks the exit.
 * Awake must have registered a strip before a static call can show anything.
 */
#include "game/ui/UIToast.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/kit/LocaleText.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/events/Session.h"
#include "game/ui/GroupFade.h"

namespace game {
namespace {

constexpr float kSlide = 0.125f;
constexpr float kFade = 0.15f;

std::string Trim(const std::string& s) {
    const char* space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    // A string of nothing but blanks ends here; substr would throw if given npos as its start.
    if (first == std::string::npos) return {};
    // Both positions are inclusive, hence the + 1: for " hi " they are 1 and 2, which gives a
    // length of 2.
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

engine::TweenManager& Tweens() {
    return engine::Engine::Current().tweens();
}

// The empty entry tries out the case where the contents stay at alpha 0.
const std::array<std::string, 7> kTestMessages{"With music we are the one!",
                                               "Let's the music!",
                                               "Let's the music!",
                                               "",
                                               "Got music!?",
                                               "Touching heaven on frequency!",
                                               "Oops... Don't do that! Touching...!"};

}  // namespace

void UIToast::Describe(engine::Fields<UIToast>& f) {
    f("mainTransform", &UIToast::mainTransform)("contentTransform", &UIToast::contentTransform)(
        "contentStartPos", &UIToast::contentStartPos)("contents", &UIToast::contents)(
        "horizontalLayoutGroup", &UIToast::horizontalLayoutGroup)(
        "closeButton", &UIToast::closeButton)("message", &UIToast::message)(
        "maxLengthToSplit", &UIToast::maxLengthToSplit)("deActive", &UIToast::deActive)(
        "iconImage", &UIToast::iconImage)("iconLoading", &UIToast::iconLoading)(
        "iconNotification", &UIToast::iconNotification)("iconError", &UIToast::iconError)(
        "iconUnlock", &UIToast::iconUnlock)("iconTip", &UIToast::iconTip)(
        "soundNotification", &UIToast::soundNotification)("soundError", &UIToast::soundError)(
        "soundUnlock", &UIToast::soundUnlock)("grids", &UIToast::grids);
}

std::string UIToast::SplitLines(const std::string& mes, int maxLengthToSplit) {
    // A negative limit becomes a huge unsigned number in this comparison, so the message stays
    // whole.
    if (mes.empty() ||
        engine::LocaleText::Length(mes) <= static_cast<std::size_t>(maxLengthToSplit))
        return mes;
    static const std::array<std::pair<std::string_view, std::string_view>, 5> kBreaks{
        {{"...! ", "...!\n"}, {"... ", "...\n"}, {". ", ".\n"}, {"!? ", "!?\n"}, {"! ", "!\n"}}};
    // Only one separator is ever applied, so their order decides the result. With a limit of 20,
    // "Oops... Don't do that! Touching...!" breaks after "Oops..." alone: the pass for "... "
    // returns before "! " gets its turn.
    for (auto [from, to] : kBreaks) {
        if (mes.find(from) == std::string::npos) continue;
        std::string out;
        std::size_t at = 0;
        for (std::size_t hit; (hit = mes.find(from, at)) != std::string::npos;
             at = hit + from.size())
            out.append(mes, at, hit - at).append(to);
        // Adds what follows the last separator, which the loop leaves over.
        out.append(mes, at);
        return out;
    }
    return mes;
}

// This accessor and the three after it return references into one shared session object, so an
// assignment such as elapsedTime() = 0 changes what all callers see.
engine::Ref<UIToast>& UIToast::instance() {
    return Session<UIToastSession>().instance;
}

ToastType& UIToast::toastType() {
    return Session<UIToastSession>().toastType;
}

UIAnimStatus& UIToast::Status() {
    return Session<UIToastSession>().Status;
}

float& UIToast::elapsedTime() {
    return Session<UIToastSession>().elapsedTime;
}

// Null means no strip is registered; the callers test for it, so a toast asked for too early costs
// a warning and nothing else.
UIToast* UIToast::Instance(std::string_view) {
    if (UIToast* t = instance().Get()) return t;
    engine::Log::Warning("[UIToast]  instance NULL");
    return nullptr;
}

void UIToast::ShowNotice(const std::string& mes) {
    if (UIToast* t = Instance("ShowNotice"))
        t->Show(mes, ToastType::Notification, 3, nullptr, t->soundNotification);
}

void UIToast::ShowError(const std::string& mes) {
    if (UIToast* t = Instance("ShowError"))
        t->Show(mes, ToastType::Error, 5, nullptr, t->soundError);
}

void UIToast::ShowUnlock(const std::string& mes, const engine::Sprite* sprite) {
    // A sprite from the caller makes the toast silent: the empty sound name goes through, as Show
    // puts in the kind's own sound only when there is no icon.
    if (UIToast* t = Instance("ShowUnlock"))
        t->Show(mes, ToastType::Unlock, 5, sprite, sprite ? std::string() : t->soundUnlock);
}

void UIToast::ShowLoading(const std::string& mes, float timeAutoHide, const engine::Sprite* icon) {
    if (UIToast* t = Instance("ShowLoading"))
        t->Show(mes, ToastType::Loading, timeAutoHide, icon, {});
}

void UIToast::Show(const std::string& mes, const engine::Sprite* icon, ToastType type,
                   float timeAutoHide) {
    if (UIToast* t = Instance("Show"))
        t->Show(mes, type, timeAutoHide, icon, icon ? std::string() : t->DefaultSound(type));
}

void UIToast::Hide(bool) {
    // AutoHide notices the zero when it next resumes and starts the slide out; nothing moves at
    // this point.
    if (Instance("Hide")) elapsedTime() = 0;
}

// These four getters return copies, and none, without a warning, when no strip is registered.
std::optional<engine::Sprite> UIToast::IconNotification() {
    if (UIToast* t = instance().Get()) return t->iconNotification;
    return std::nullopt;
}
std::optional<engine::Sprite> UIToast::IconError() {
    if (UIToast* t = instance().Get()) return t->iconError;
    return std::nullopt;
}
std::optional<engine::Sprite> UIToast::IconUnlock() {
    if (UIToast* t = instance().Get()) return t->iconUnlock;
    return std::nullopt;
}
std::optional<engine::Sprite> UIToast::IconTip() {
    if (UIToast* t = instance().Get()) return t->iconTip;
    return std::nullopt;
}

const engine::Sprite& UIToast::DefaultIcon(ToastType type) const {
    switch (type) {
        case ToastType::Loading:
            return iconLoading;
        case ToastType::Error:
            return iconError;
        case ToastType::Unlock:
            return iconUnlock;
        case ToastType::Notification:
            break;
    }
    // Reached by Notification and by a value outside the enum, so the caller gets a valid
    // reference in either case.
    return iconNotification;
}

std::string UIToast::DefaultSound(ToastType type) const {
    switch (type) {
        case ToastType::Notification:
            return soundNotification;
        case ToastType::Error:
            return soundError;
        case ToastType::Unlock:
            return soundUnlock;
        case ToastType::Loading:
            break;
    }
    return {};
}

void UIToast::Awake() {
    instance().Reset(this);
}

void UIToast::OnDestroy() {
    // A strip that a newer one has replaced must not wipe the newer one's state. Status has to be
    // reset with the instance, since it lies outside the object: left at IsShow, it would make the
    // next strip cross-fade without ever having slid in.
    if (instance().Get() == this) {
        instance().Reset();
        Status() = UIAnimStatus::IsHide;
        elapsedTime() = 0;
    }
}

void UIToast::Start() {
    if (closeButton) closeButton->onClick.AddListener(*this, [] { Hide(true); });
    if (deActive) deActive->SetActive(false);
    if (contentTransform) contentTransform->gameObject().SetActive(false);
    if (mainTransform) mainTransform->anchoredPosition = {0, 0};
    if (!iconImage) engine::Log::Error("[UIToast] iconImage is required");
}

void UIToast::Show(const std::string& mes) {
    Show(mes, ToastType::Notification, 3, nullptr, soundNotification);
}

// Ends a text change: Show writes the text with the label and the layout group switched off, and
// this brings them back. For an empty text the group stays off.
void UIToast::ShowLabel(const std::string& text) {
    if (message) message->gameObject().SetActive(true);
    if (horizontalLayoutGroup) horizontalLayoutGroup->enabled(!text.empty());
}

void UIToast::Show(const std::string& rawMes, ToastType type, float timeAutoHide,
                   const engine::Sprite* icon, std::string soundEffect) {
    toastType() = type;
    const std::string mes = SplitLines(rawMes, maxLengthToSplit);
    // Set ahead of the early return for repeats, so asking again for the message on display
    // restarts its time; the AutoHide already running reads the new value.
    elapsedTime() = timeAutoHide;
    if (!icon) {
        const engine::Sprite& fallback = DefaultIcon(type);
        // When the default has no art, the picture already on the strip stays.
        if (iconImage && fallback.HasArt()) iconImage->sprite = fallback;
        // The kind's own sound, if it has one, takes precedence over the name passed in.
        if (type != ToastType::Loading)
            if (std::string kind = DefaultSound(type); !kind.empty()) soundEffect = kind;
    } else if (iconImage) {
        iconImage->sprite = *icon;
    }
    if (!soundEffect.empty()) SoundManager::Play(soundEffect);
    const std::string text = Trim(mes);
    // Compared in trimmed and split form, because that is how the label stores it. A repeat that
    // comes while the strip is sliding in or out is not dropped.
    if (Status() == UIAnimStatus::IsShow && !slidingOut_ && message && message->text == text) {
        engine::Log::Warning("Sample mes... return");
        return;
    }
    // Two AutoHide loops would both subtract from the one countdown and run it down twice as fast,
    // so the old one ends before a new one starts.
    StopCoroutine(autoHide_);
    StopCoroutine(layout_);
    if (!contentTransform || !contents) return;
    // The tween callbacks can run after this object is gone; they hold a Ref and test it first.
    engine::Ref<UIToast> self(this);
    if (slidingOut_) {
        // The strip is on its way out: it comes back in for the new message.
        Tweens().Kill(*contentTransform, false);
        // Set by hand instead of waiting for the exit tween's OnComplete, so the test below sees
        // IsHide and slides the strip in again.
        slidingOut_ = false;
        Status() = UIAnimStatus::IsHide;
    }
    // Covers a strip at rest and one still sliding in; the position is left alone. The contents
    // fade to 0 in 0.15 s, the text is swapped while it can't be seen, and a second fade of 0.15 s
    // brings it back, or keeps alpha at 0 for an empty message.
    if (Status() != UIAnimStatus::IsHide) {
        GroupFade::Stop(*contents);
        GroupFade::To(*contents, 0, kFade, [self, text] {
            if (!self) return;
            if (self->message) {
                self->message->text = text;
                self->message->gameObject().SetActive(false);
            }
            if (self->horizontalLayoutGroup) self->horizontalLayoutGroup->enabled(false);
            GroupFade::To(*self->contents, text.empty() ? 0.f : 1.f, kFade, [self, text] {
                if (self) self->ShowLabel(text);
            }).OnStart([self, text] {
                if (self) self->ShowLabel(text);
            });
        });
    } else {
        // Set before the slide begins, so a Show arriving during it takes the cross-fade branch
        // and doesn't start a second slide.
        Status() = UIAnimStatus::IsAnimationShow;
        contentTransform->gameObject().SetActive(true);
        // An older tween on the strip would write the same anchoredPosition as the one below.
        Tweens().Kill(*contentTransform, true);
        if (message) {
            message->text = text;
            message->gameObject().SetActive(false);
        }
        if (horizontalLayoutGroup) horizontalLayoutGroup->enabled(false);
        engine::Vec2 start = contentStartPos ? contentStartPos->anchoredPosition : engine::Vec2{};
        engine::RectTransform* strip = contentTransform.Get();
        strip->anchoredPosition = start;
        // Tweens a plain number from 0 to 1 and derives the position from it: with start at (0,
        // 200), t = 0.25 gives (0, 150) and t = 1 gives (0, 0), the place of rest.
        Tweens()
            .To<float>(
                strip, [] { return 0.f; },
                [strip, start](float t) { strip->anchoredPosition = start * (1 - t); }, 1, kSlide)
            .SetDelay(0.05f)
            .OnStart([self, text] {
                if (!self) return;
                self->contents->alpha = text.empty() ? 0.f : 1.f;
                self->ShowLabel(text);
            })
            .OnComplete([self, text] {
                if (!self) return;
                self->ShowLabel(text);
                self->layout_ = self->StartCoroutine(self->OptimizeLayout());
                // From here on a repeat of the same message is recognised and dropped.
                Status() = UIAnimStatus::IsShow;
            });
    }
    // The countdown runs during the slide in as well: of a notice's 3 s, 0.05 s of delay and 0.125
    // s of movement are used up first, leaving about 2.8 s at rest.
    autoHide_ = StartCoroutine(AutoHide(true));
    if (deActive) deActive->SetActive(type == ToastType::Loading);
}

engine::Routine UIToast::AutoHide(bool active) {
    // Reads the session's value on each turn, which is how Hide cuts the wait short and a repeated
    // message extends it.
    while (elapsedTime() > 0) {
        co_await engine::NextFrame{};
        elapsedTime() -= engine::Time::deltaTime();
    }
    if (deActive) deActive->SetActive(!active);
    if (!contentTransform) co_return;
    engine::RectTransform* strip = contentTransform.Get();
    engine::Vec2 from = strip->anchoredPosition;
    engine::Vec2 to = contentStartPos ? contentStartPos->anchoredPosition : engine::Vec2{};
    // Status doesn't change until the exit is over, so this flag alone tells Show that the strip
    // is leaving.
    slidingOut_ = true;
    engine::Ref<UIToast> self(this);
    // Starts from wherever the strip stands: from (0, 0) to (0, 200), t = 0.25 gives (0, 50).
    Tweens()
        .To<float>(
            strip, [] { return 0.f; },
            [strip, from, to](float t) { strip->anchoredPosition = from + (to - from) * t; }, 1,
            kSlide)
        .OnComplete([self] {
            if (!self) return;
            self->slidingOut_ = false;
            Status() = UIAnimStatus::IsHide;
            if (self->contentTransform) self->contentTransform->gameObject().SetActive(false);
        });
}

// Takes the fitters one at a time, each off until the end of a frame and then on again, so the
// pass spreads over several frames.
engine::Routine UIToast::OptimizeLayout() {
    for (auto& grid : grids) {
        if (!grid) continue;
        grid->enabled(false);
        co_await engine::EndOfFrame{};
        // Tested again because the fitter may have been destroyed during the wait.
        if (grid) grid->enabled(true);
    }
    co_await engine::EndOfFrame{};
}

void UIToast::Close() {
    // A loading toast ignores this and stays until its countdown ends or Hide is called.
    if (toastType() != ToastType::Loading) Hide(true);
}

void UIToast::Test() {
    Show(kTestMessages[static_cast<std::size_t>(indexTest)]);
    // Wraps after the last of the 7 messages: (6 + 1) % 7 = 0.
    indexTest = (indexTest + 1) % static_cast<int>(kTestMessages.size());
}

}  // namespace game
