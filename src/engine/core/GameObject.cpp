/*
 * Builds game objects, keeps their activity in step with the hierarchy and passes destruction on
 * to the scene. An object counts as active only when it is in a scene, is switched on itself, is
 * not being destroyed and has an active parent or none. RefreshActive works this out, stores it,
 * runs the component hooks and then goes down to the children. Hooks can change the same objects
 * meanwhile, so the loops use copies and test the state again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject() = default;

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    std::shared_ptr<GameObject> go(new GameObject());
    go->name_ = std::move(name);
    // Each object has a transform from the start, and it sits first in the component list, so its
    // hooks run before those of components attached later.
    go->transform_ = std::make_shared<Transform>();
    go->transform_->owner_ = go.get();
    go->components_.push_back(go->transform_);
    return go;
}

GameObject& GameObject::Create(std::string name) {
    return World::Current().scene().Adopt(CreateDetached(std::move(name)));
}

// Searches depth first, a parent before its children, and returns the first match or null. An
// inactive object hides its whole subtree.
GameObject* GameObject::Find(std::string_view name) {
    std::function<GameObject*(GameObject&)> search = [&](GameObject& g) -> GameObject* {
        if (!g.activeInHierarchy_) return nullptr;
        if (g.name_ == name) return &g;
        for (auto& c : g.transform_->children_)
            if (auto* hit = search(*c)) return hit;
        return nullptr;
    };
    for (auto& root : World::Current().scene().Roots())
        if (auto* hit = search(*root)) return hit;
    return nullptr;
}

GameObject* GameObject::ParentObject() const {
    return transform_->parent_.lock().get();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    GameObject* parent = ParentObject();
    bool now = activeSelf_ && scene_ && !pendingDestroy_ && !destroyed_ &&
               (!parent || parent->activeInHierarchy_);
    // Children depend on this object only through the stored value, so if it is unchanged nothing
    // below needs a visit. A child switched off itself stays inactive when its parent turns on.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // A copy, because hooks may attach or detach components. One attached during activation is
    // woken by Attach itself, as the new state is already stored.
    auto components = components_;
    for (auto& c : components) {
        // A hook may have flipped this object again; the newer change has done the work.
        if (activeInHierarchy_ != now) return;
        if (now) {
            c->RunAwake();
            if (c->enabled_ && activeInHierarchy_) c->RunEnable();
        } else {
            c->RunDisable();
            c->StopAllCoroutines();
        }
    }
    // A hook may have moved a child elsewhere since the snapshot, hence the parent test.
    for (auto& child : transform_->ChildrenSnapshot())
        if (child->ParentObject() == this) child->RefreshActive();
}

// Sets the scene for the whole subtree but runs no hooks; activity changes only through
// RefreshActive.
void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : transform_->children_) child->SetScene(scene);
}

Component& GameObject::Attach(std::shared_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        c.RunAwake();
        // Awake may have disabled the component or deactivated the object, so both are tested
        // after it. On an inactive object the hooks wait for RefreshActive.
        if (c.enabled_ && activeInHierarchy_) c.RunEnable();
    }
    return c;
}

// Swaps the transform while keeping its local values, parent, children and place in the component
// list. The children need no update, since their parent link leads to the game object and not to
// its transform.
void GameObject::ReplaceTransform(std::shared_ptr<Transform> replacement) {
    Transform& old = *transform_;
    Transform& now = *replacement;
    now.localPosition_ = old.localPosition_;
    now.localEuler_ = old.localEuler_;
    now.localScale_ = old.localScale_;
    now.parent_ = old.parent_;
    now.children_ = std::move(old.children_);
    now.owner_ = this;
    for (auto& c : components_)
        if (c.get() == &old) c = replacement;
    // Holds the old transform until its destroy step has run; the list has already let go of it.
    std::shared_ptr<Transform> keep = std::move(transform_);
    transform_ = std::move(replacement);
    keep->RunDestroy();
    if (activeInHierarchy_) {
        now.RunAwake();
        now.RunEnable();
    }
}

int GameObject::ComponentIndex(const Component& c) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == &c) return static_cast<int>(i);
    return -1;
}

// Only drops the object's hold on the component; no hook runs here.
void GameObject::DetachComponent(const Component& c) {
    std::erase_if(components_, [&c](const auto& p) { return p.get() == &c; });
}

void Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    // An object outside a scene is destroyed at once instead of being queued.
    if (!object->InScene()) {
        DestroyImmediate(object);
        return;
    }
    World::Current().scene().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    // The cast also catches types derived from Transform, such as one put in by ReplaceTransform.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a transform goes with its object; destroy the object instead");
        return;
    }
    World::Current().scene().QueueDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    World::Current().scene().DestroyNow(*object);
}

}  // namespace engine
