#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of the scene with a transform and components. Objects in the scene are
// owned by their parent (or the scene, at the root); a template loaded from a prefab
// lives outside any scene and never runs its components.
class GameObject : public Object {
public:
    // A new active object at the root of the running engine's scene.
    static GameObject& Create(std::string name);
    // A new object outside every scene, for templates.
    static std::shared_ptr<GameObject> CreateDetached(std::string name);
    // Finds an active object by name anywhere in the running scene.
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    Transform& transform() const { return *transform_; }
    int layer() const { return layer_; }
    void layer(int l) { layer_ = l; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void dontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool InScene() const { return scene_ != nullptr; }

    // Swaps the plain transform for a kind of transform (a RectTransform on interface
    // objects), keeping placement, parent and children. Do it before anything holds a
    // handle to the old transform: such handles read as empty afterwards.
    template <class T>
    requires std::is_base_of_v<Transform, T> T& UseTransform() {
        if (auto* t = dynamic_cast<T*>(transform_.get())) return *t;
        auto made = std::make_shared<T>();
        T& ref = *made;
        ReplaceTransform(std::move(made));
        return ref;
    }

    template <class T>
    T& AddComponent() {
        auto c = std::make_shared<T>();
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Adds an already made component (the prefab loader and Instantiate use this).
    Component& Attach(std::shared_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (auto* t = GetComponent<T>()) return t;
        for (auto& child : transform_->children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : transform_->children_)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->ParentObject())
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    int ComponentIndex(const Component& c) const;

    GameObject* ParentObject() const;

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    GameObject();
    void RefreshActive();
    void SetScene(Scene* scene);
    void DetachComponent(const Component& c);
    void ReplaceTransform(std::shared_ptr<Transform> replacement);

    std::string name_;
    std::shared_ptr<Transform> transform_;
    std::vector<std::shared_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // the scene owns this object while set
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
};

// Marks an object (and its tree) or a component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once. Only for the engine itself and for tearing down a world.
void DestroyImmediate(GameObject* object);

}  // namespace engine
