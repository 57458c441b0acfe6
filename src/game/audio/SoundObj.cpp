/*
 * Builds a sound player as a new scene object with an audio source and keeps references to both
 * for its owner.
 */
#include "game/audio/SoundObj.h"

#include "engine/core/Transform.h"

namespace game {

SoundObj::SoundObj(std::string name, engine::Transform* parent) {
    auto& object = engine::GameObject::Create(std::move(name));
    if (parent) object.transform().SetParent(parent, false);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    gameObject = object;
    aSource = source;
}

}  // namespace game
