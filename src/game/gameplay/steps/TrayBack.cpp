/*
 * Schedules the tray's return on the step and decides only when the delay ends whether it still
 * applies.
 */
#include "game/gameplay/steps/TrayBack.h"

#include "game/events/EventDispatcherExtension.h"
#include "game/gameplay/steps/DoingStep.h"

namespace game {
namespace {
constexpr float kTrayBackSeconds = 1.1f;
}  // namespace

void TrayBackLater(DoingStep& step, TrayBackUndo undo) {
    // The callback outlives this call, so it keeps a Ref it can test instead of the bare
    // reference.
    engine::Ref<DoingStep> self(step);
    step.Later(kTrayBackSeconds, [self, undo] {
        DoingStep* s = self.Get();
        if (!s || !s->isCurrent) return;
        if (undo == TrayBackUndo::Before)
            EventDispatcherExtension::PostEvent(*s, EventID::CanUndo, true);
        // The choices are read now, not when the call was scheduled.
        EventDispatcherExtension::PostEvent(*s, EventID::SelectMultipleItem, s->itemInfos);
        if (undo == TrayBackUndo::After)
            EventDispatcherExtension::PostEvent(*s, EventID::CanUndo, true);
    });
}

}  // namespace game
