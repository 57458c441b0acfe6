#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Behaviour attached to a game object. The engine calls the hooks below in this order:
// Awake once when the object is first active, OnEnable/OnDisable on every change of
// "enabled and active in the hierarchy", Start once before the first Update, Update and
// LateUpdate each frame, OnDestroy last. Only override the ones you need.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void enabled(bool on);
    // Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine now until its first wait; it then resumes once per frame until it
    // ends, is stopped, or this component is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    int RunningRoutineCount() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    void ForgetRoutine(const RoutineState* state);

    GameObject* owner_ = nullptr;  // the owning object outlives its components
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
