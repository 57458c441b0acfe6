#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/events/Session.h"

namespace game {

// The bare type name ("EventDispatcher" for game::EventDispatcher), for singleton objects.
template <class T>
std::string SingletonName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && full ? full.get() : typeid(T).name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A component with one live instance, made on first use. A second copy placed in a scene
// removes itself. Types that override Awake or OnDestroy must call these versions too.
template <class T>
class LazySingleton : public engine::Component {
public:
    // The live instance; with none, a new object named after the type carries a new one.
    static T* Instance() {
        if (T* t = Live<T>().Get()) return t;
        engine::GameObject::Create(SingletonName<T>()).template AddComponent<T>();
        return Live<T>().Get();
    }
    // The live instance or none; never creates one.
    static T* Existing() { return Live<T>().Get(); }

protected:
    void Awake() override {
        auto& live = Live<T>();
        if (!live) {
            live.Reset(static_cast<T*>(this));
        } else if (live.Get() != this) {
            engine::Destroy(this);
        }
    }
    void OnDestroy() override {
        if (Live<T>().Get() == this) Live<T>().Reset();
    }
};

}  // namespace game
