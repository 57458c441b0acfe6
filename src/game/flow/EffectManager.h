#pragma once
#include "engine/data/Fields.h"
#include "game/events/Session.h"

namespace game {

// Shows the win effect object, restarting it on every win.
class EffectManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> efxWin;  // inactive until the first win

    static EffectManager* instance() { return Live<EffectManager>().Get(); }

    void SpawnEfxWin();

    static void Describe(engine::Fields<EffectManager>& f) { f("efxWin", &EffectManager::efxWin); }

protected:
    void Awake() override { Live<EffectManager>().Reset(this); }
};

}  // namespace game
