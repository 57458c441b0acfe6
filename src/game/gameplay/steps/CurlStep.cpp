/*
 * Runs the common course of steps whose sheet is turned by a curl. With SINGLE the intro drops the
 * sheet and IDLE_Enter opens it; with MULTIPLE the base class offers the choices first. Derived
 * steps supply the sheet through DisplayToolFall, OpenPaper and PutSheetAway. The curl signals are
 * shared by the whole session, so StandAside acts only while this step is current.
 */
#include "game/gameplay/steps/CurlStep.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/CurlBook.h"
#include "game/gameplay/steps/GestureStepParts.h"

namespace game {

using engine::Ref;
using engine::Routine;
using engine::WaitSeconds;

namespace {
constexpr float kUndimSeconds = 0.5f;
}  // namespace

// The table is built once and shared by all instances, so Register and Remove work from the same
// entries.
const BusHandlerTable<CurlStep>& CurlStep::BusHandlers() {
    static const BusHandlerTable<CurlStep> table{
        {EventID::CurlSuccess, &CurlStep::CurlSuccessHandler},
    };
    return table;
}

void CurlStep::OnEnable() {
    grabbed_ = CurlBook::Grabbed().AddListener([this] { StandAside(true); });
    fellBack_ = CurlBook::FellBack().AddListener([this] { StandAside(false); });
    BusHandlers().Register(*this);
}

void CurlStep::OnDisable() {
    BusHandlers().Remove(*this);
    grabbed_.Disconnect();
    fellBack_.Disconnect();
    HideHand();
}

void CurlStep::StandAside(bool aside) {
    engine::GameObject* shown = hand ? &hand->gameObject() : nullptr;
    if (!shown || !isCurrent) return;
    // handAside_ is set only if the hand was showing, so a fall back never reveals a hand that was
    // hidden for another reason.
    if (aside && shown->activeSelf()) {
        handAside_ = true;
        shown->SetActive(false);
    } else if (!aside && handAside_) {
        handAside_ = false;
        shown->SetActive(true);
    }
}

Routine CurlStep::INTRO_Enter() {
    Ref<CurlStep> self(this);
    if (stepInsertType == StepInsertType::SINGLE) {
        if (item) item->gameObject().SetActive(false);
        co_await DisplayToolFall({});
        // The step may be destroyed while the sheet falls, so self is tested before any member is
        // touched.
        if (!self) co_return;
        if (Level* level = thisLevel.Get()) GestureStepParts::DimPage(*level);
    } else if (item) {
        item->Lock(false);
        item->gameObject().SetActive(false);
    }
    co_await DoingStep::INTRO_Enter();
}

Routine CurlStep::IDLE_Enter(Ref<engine::SpriteRenderer> fadePlay) {
    if (stepInsertType == StepInsertType::MULTIPLE)
        co_await DoingStep::IDLE_Enter(fadePlay);
    else
        OpenPaper(false);
    co_await WaitSeconds{0};
}

void CurlStep::TearSuccessHandler() {
    GestureStepParts::PlaceResult(*this, thisLevel.Get());
}

void CurlStep::HintAfter(float seconds, std::function<CurlBook*()> curl, engine::Vec3 offset) {
    Ref<CurlStep> self(this);
    auto path = [curl = std::move(curl)]() -> std::optional<HintPath> {
        // The curl is asked for when the path is wanted, and a missing book or pull yields no
        // path. HintPull answers in the sheet's local space, hence the change to world points.
        CurlBook* book = curl ? curl() : nullptr;
        const auto pull = book ? book->HintPull() : std::nullopt;
        if (!pull) return std::nullopt;
        const engine::Transform& t = book->transform();
        return HintPath{t.TransformPoint(engine::Vec3(pull->from)),
                        t.TransformPoint(engine::Vec3(pull->to))};
    };
    hint_.ShowAfter(*this, hand, seconds, std::move(path), offset,
                    [self] { return self && self->isCurrent; });
}

void CurlStep::EndStepWork() {
    // The base goes first: with waiting calls and routines ended, none of them can act after the
    // hand and sheet are put away.
    DoingStep::EndStepWork();
    HideHand();
    // A sheet put away mid-drag also ends its sound (the curl stops when disabled).
    if (PutSheetAway())
        if (Level* level = thisLevel.Get()) GestureStepParts::UndimPage(*level, kUndimSeconds);
}

}  // namespace game
