/*
 * Adds a drag sound, session-wide signals, red guides and a suggested drag to the engine's page
 * curl. Start finds the guides by their place among the children; from then on Start and Update
 * match them to interactable once the base class has run. The first OnCurlDragging of a gesture
 * begins the sound and invokes Grabbed, and later ones only move the sound along. A completed
 * turn, a fall back or disabling closes that span, which sounding_ marks.
 */
#include "game/gameplay/steps/CurlBook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/events/Session.h"
#include "game/gameplay/steps/HandHint.h"

namespace game {
namespace {
// The arrow of the corner guide's picture, before the guide turns.
constexpr engine::Vec2 kGuideArrow{-1, 1};
constexpr float kInset = 0.12f;     // of the sheet's shorter side
constexpr float kPastTurn = 1.35f;  // the hint's drag goes this much past the turn point

// Told of every curl of the session.
struct CurlSignals {
    engine::Signal<> grabbed, fellBack;
};

}  // namespace

engine::Signal<>& CurlBook::Grabbed() {
    return Session<CurlSignals>().grabbed;
}

engine::Signal<>& CurlBook::FellBack() {
    return Session<CurlSignals>().fellBack;
}

engine::Transform* CurlBook::FirstSheetImage() const {
    for (const auto* faces : {&backs, &fronts})
        if (!faces->empty())
            if (engine::Transform* face = faces->front().Get())
                if (engine::Transform* image = face->Find("Image")) return image;
    return nullptr;
}

std::optional<CurlBook::Pull> CurlBook::HintPull() {
    if (currentSheet() >= SheetCount()) return std::nullopt;
    auto* sheet = dynamic_cast<engine::RectTransform*>(&transform());
    if (!sheet) return std::nullopt;
    // Comes before the rect and the matrices are read, so that the drag is worked out from
    // laid-out values.
    LayOutChain(redLines ? *redLines : *sheet);
    const engine::UiRect r = sheet->rect();
    engine::Vec2 from = r.center(), along = kGuideArrow;
    if (redLines) {
        const engine::Affine2D toSheet =
            transform().WorldMatrix().Inverse() * redLines->WorldMatrix();
        const engine::Vec2 at = toSheet.Apply({0, 0});
        // Taking away the mapped origin leaves a pure direction, with the guide's turn and scale
        // but not its place. At equal scale, a guide turned half round relative to the sheet makes
        // (1, -1) of (-1, 1).
        along = toSheet.Apply(kGuideArrow) - at;
        // The guide may stand over the sheet's edge; the finger goes down just inside.
        const float inset = std::min(r.width, r.height) * kInset;
        // On a 200 by 100 sheet the inset is 12, so with r.x at -100 the finger's x stays within
        // -88 to 88.
        from = {std::clamp(at.x, r.x + inset, r.x + r.width - inset),
                std::clamp(at.y, r.y + inset, r.y + r.height - inset)};
    }
    const float length = std::hypot(along.x, along.y);
    const float needed = TurnDistance(from, along);
    // An arrow of no length gives no direction to divide by, and an infinite distance gives no end
    // point.
    if (length < 1e-6f || !std::isfinite(needed)) return std::nullopt;
    // The arrow is not of unit length, hence the division. With along (-1, 1) and needed 100, the
    // drag is 135 long and ends about (-95.5, 95.5) from its start.
    return Pull{from, from + along * (needed * kPastTurn / length)};
}

void CurlBook::Start() {
    if (!fronts.empty())
        if (engine::Transform* face = fronts.front().Get(); face && face->childCount() > 0)
            redPieces.Reset(&face->GetChild(0));
    if (int n = transform().childCount(); n > 0)
        if (engine::Transform& last = transform().GetChild(n - 1);
            last.gameObject().name() == "redLines")
            redLines.Reset(&last);
    PageCurlBook::Start();
    ShowGuides();
}

void CurlBook::Update() {
    PageCurlBook::Update();
    ShowGuides();
}

void CurlBook::OnDisable() {
    PageCurlBook::OnDisable();
    if (sounding_) Sound().End();
    sounding_ = false;
}

void CurlBook::ShowGuides() {
    // This runs on every update, so SetActive is called only when the state really changes.
    for (engine::Transform* guide : {redPieces.Get(), redLines.Get()})
        if (guide && guide->gameObject().activeSelf() != interactable)
            guide->gameObject().SetActive(interactable);
}

GestureSound& CurlBook::Sound() {
    // A sound is built on first use and again after soundName changes. The rebuild destroys the
    // old one, so a reference from an earlier call must not be kept.
    if (!sound_ || sound_->clipName() != engine::EnumName(soundName))
        sound_.emplace(std::string(engine::EnumName(soundName)));
    return *sound_;
}

void CurlBook::OnCurlDragging() {
    const engine::Vec3 at = transform().TransformPoint(curlPoint());
    if (!sounding_) {
        Sound().Begin(at);
        sounding_ = true;
        Grabbed().Invoke();
        return;
    }
    Sound().Follow(at, engine::Time::deltaTime());
}

void CurlBook::OnTurnCompleted() {
    // FellBack is not invoked here: a hand that stood aside at the grab stays hidden while
    // CurlSuccess is handled.
    if (sounding_) Sound().End();
    sounding_ = false;
    EventDispatcherExtension::PostEvent(*this, EventID::CurlSuccess);
}

void CurlBook::OnFallenBack() {
    if (sounding_) Sound().End();
    sounding_ = false;
    FellBack().Invoke();
}

}  // namespace game
