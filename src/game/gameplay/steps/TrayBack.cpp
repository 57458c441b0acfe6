#include "game/gameplay/steps/TrayBack.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/gameplay/steps/DoingStep.h"

namespace game {
namespace {
constexpr float kTrayBackSeconds = 1.1f;
}  // namespace

void TrayBackLater(DoingStep& step, bool undoFirst) {
    engine::Ref<DoingStep> self(step);
    engine::Engine::Current()
        .tweens()
        .DelayedCall(kTrayBackSeconds,
                     [self, undoFirst] {
                         DoingStep* s = self.Get();
                         if (!s || !s->isCurrent) return;
                         if (undoFirst)
                             EventDispatcherExtension::PostEvent(*s, EventID::CanUndo, true);
                         EventDispatcherExtension::PostEvent(*s, EventID::SelectMultipleItem,
                                                             s->itemInfos);
                         if (!undoFirst)
                             EventDispatcherExtension::PostEvent(*s, EventID::CanUndo, true);
                     })
        .SetTarget(step);
}

}  // namespace game
