#pragma once
#include "engine/data/Fields.h"

namespace game {

// Shows the win effect object, restarting it on every win.
class EffectManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> efxWin;  // inactive until the first win

    static inline engine::Ref<EffectManager> instance;

    void SpawnEfxWin();

    static void Describe(engine::Fields<EffectManager>& f) { f("efxWin", &EffectManager::efxWin); }

protected:
    void Awake() override { instance.Reset(this); }
};

}  // namespace game
