#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIAnimation.h"

namespace game {

// The base of screen and popup controllers: shows and hides the panel animation on its
// own object. Controllers always show their panel played back.
class UICore : public engine::Component {
public:
    engine::Ref<UIAnimation> anim;

    static void Describe(engine::Fields<UICore>&) {}

    void Awake() override;
    virtual void Show(std::function<void()> onDone);
    virtual void Hide();
    // The panel's status; hidden when the object has no panel animation.
    UIAnimStatus state() const { return anim ? anim->status : UIAnimStatus::IsHide; }
};

}  // namespace game
