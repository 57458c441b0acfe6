/*
 * Gives the tween system a getter and a setter that both check a Ref first, so a fade that
 * outlives its renderer writes nothing.
 */
#include "game/gameplay/SpriteFade.h"

#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"

namespace game {

engine::TweenHandle FadeSprite(engine::SpriteRenderer& renderer, engine::Color to, float duration) {
    engine::Ref<engine::SpriteRenderer> ref(&renderer);
    return engine::Engine::Current().tweens().To<engine::Color>(
        &renderer, [ref] { return ref ? ref->color : engine::Color{}; },
        [ref](engine::Color c) {
            if (ref) ref->color = c;
        },
        to, duration);
}

}  // namespace game
