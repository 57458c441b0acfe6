#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"

namespace engine {

struct InputHooks;

// Binds each real finger that goes down on a 2D collider (and not over the interface) to
// that collider's object, and tells the object's PointerTarget components about the
// finger's down, drag and up.
class PointerDispatcher {
public:
    // The object that took this finger's down; empty if none (or it is gone).
    GameObject* Owner(std::int64_t finger) const;

    void Down(const Finger& f, const InputHooks& hooks);
    void Drag(const Finger& f);
    void Up(const Finger& f, const InputHooks& hooks);

private:
    struct Binding {
        std::int64_t finger;
        Ref<GameObject> object;
    };
    template <class Call>
    static void Send(GameObject& object, Call call);
    std::vector<Binding> bindings_;
};

}  // namespace engine
