#pragma once
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/events/LazySingleton.h"

namespace game {

// The lazy singleton for objects that outlive scene changes. Once its instance was
// destroyed (the game is quitting), it gives none instead of making a new one.
template <class T>
class PersistentLazySingleton : public engine::Component {
public:
    static T* Instance() {
        if (singletonDestroyed()) {
            engine::Log::Warning(
                "[Singleton] Singleton was already destroyed by quiting game. Returning null");
            return nullptr;
        }
        if (T* t = instance_.Get()) return t;
        auto& go = engine::GameObject::Create(SingletonName<T>());
        go.dontDestroyOnLoad(true);
        go.template AddComponent<T>();
        return instance_.Get();
    }
    // Set once the instance was destroyed in this game session.
    static bool singletonDestroyed() {
        return engine::Engine::HasCurrent() && destroyedIn_ == engine::Engine::Current().Id();
    }

protected:
    void Awake() override {
        if (!instance_ && !singletonDestroyed())
            instance_.Reset(static_cast<T*>(this));
        else if (instance_.Get() != this)
            engine::Destroy(this);
    }
    void OnDestroy() override {
        if (instance_.Get() != this) return;
        destroyedIn_ = engine::Engine::Current().Id();
        instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
    // The session in which the instance was destroyed (0: none); sessions start afresh.
    static inline std::uint64_t destroyedIn_ = 0;
};

}  // namespace game
