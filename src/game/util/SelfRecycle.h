#pragma once
#include "engine/data/Fields.h"

namespace game {

// Hands its object back to the pool after `timeExist` seconds of game time.
class SelfRecycle : public engine::Component {
public:
    float timeExist = 1;
    float currentTime = 0;

    static void Describe(engine::Fields<SelfRecycle>& f) {
        f("timeExist", &SelfRecycle::timeExist);
    }

protected:
    void OnEnable() override { currentTime = timeExist; }
    void LateUpdate() override;
};

}  // namespace game
