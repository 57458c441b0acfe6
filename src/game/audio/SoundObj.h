#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// One sound player: a scene object of its own with an audio source on it. Whoever keeps
// the record decides when the object goes (the pool keeps its players with the scene).
struct SoundObj {
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::AudioSource> aSource;

    // A new object named `name` under `parent` (the scene root when none), with a source
    // that does not play on its own.
    SoundObj(std::string name, engine::Transform* parent);
};

}  // namespace game
