#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// The live object tree of one engine: its root objects, the components that run each
// frame, and the destructions queued for the end of the frame.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots_; }
    // Puts a detached object (and its tree) at the root of this scene.
    GameObject& Adopt(std::shared_ptr<GameObject> object);

    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    // Calls `f` on every awake component, in the order they woke.
    void ForEachComponent(const std::function<void(Component&)>& f);

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    // Carries out every queued destruction, including those queued meanwhile.
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    // Destroys every object (keeping those marked to survive when asked).
    void Clear(bool keepSurvivors = false);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& c);
    void DestroyComponentNow(Component& c);
    static void RunDestroyHooks(GameObject& object);
    void Compact();

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<Component>> live_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
};

}  // namespace engine
