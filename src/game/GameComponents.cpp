#include "game/GameComponents.h"

#include "engine/EngineComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "game/events/EventDispatcher.h"
#include "game/events/RaiseEventHelper.h"
#include "game/events/RaiseEventInListHelper.h"
#include "game/gameplay/items/Item.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/DoingStep.h"
#include "game/util/ObjectPool.h"
#include "game/util/SelfRecycle.h"
#include "game/util/ShapeTransform.h"
#include "game/util/TimerManager.h"

namespace game {

void RegisterGameComponents() {
    // Level templates are built from engine components too.
    engine::RegisterEngineComponents();
    auto& r = engine::ComponentRegistry::Global();
    r.Register<EventDispatcher>("EventDispatcher");
    r.Register<RaiseEventHelper>("RaiseEventHelper");
    r.Register<RaiseEventInListHelper>("RaiseEventInListHelper");
    r.Register<TimerManager>("TimerManager");
    r.Register<ObjectPool>("ObjectPool");
    r.Register<SelfRecycle>("SelfRecycle");
    r.Register<ShapeTransform>("ShapeTransform");
    r.Register<Item>("Item");
    r.Register<DoingStep>("DoingStep");
    r.Register<Level>("Level");
}

}  // namespace game
