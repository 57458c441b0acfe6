#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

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
        if (T* t = instance_.Get()) return t;
        engine::GameObject::Create(SingletonName<T>()).template AddComponent<T>();
        return instance_.Get();
    }
    // The live instance or none; never creates one.
    static T* Existing() { return instance_.Get(); }

protected:
    void Awake() override {
        if (!instance_) {
            instance_.Reset(static_cast<T*>(this));
        } else if (instance_.Get() != this) {
            engine::Destroy(this);
        }
    }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace game
