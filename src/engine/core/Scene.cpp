/*
 * Runs component callbacks over a list of weak references in registration order, and tears objects
 * down at once or from queues. Queued entries wait for FlushDestroys, which hands them to
 * DestroyComponentNow or DestroyNow. The callback passes walk the list by index up to a length
 * taken at the start, so Compact, which shortens it, must not run inside one; that rules out
 * calling FlushDestroys or Clear from a callback.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() {
    Clear(false);
}

// `object` must not be null. The reference is taken before the move, which empties the pointer.
GameObject& Scene::Adopt(std::shared_ptr<GameObject> object) {
    GameObject& g = *object;
    roots_.push_back(std::move(object));
    g.SetScene(this);
    g.RefreshActive();
    return g;
}

void Scene::Register(Component& c) {
    live_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
}

void Scene::RunStart() {
    // Indexing survives reallocation when Start registers more components; those lie past `n` and
    // wait for the next call. An inactive component stays unstarted and is tried again later.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto c = live_[i].lock();
        if (c && !c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunUpdate() {
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto c = live_[i].lock();
        if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) c->Update();
    }
}

void Scene::RunLateUpdate() {
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto c = live_[i].lock();
        if (c && c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void Scene::ForEachComponent(const std::function<void(Component&)>& f) {
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (auto c = live_[i].lock(); c && !c->destroyed_) f(*c);
}

void Scene::QueueDestroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    pendingObjects_.emplace_back(object);
}

void Scene::QueueDestroy(Component& component) {
    pendingComponents_.emplace_back(component);
}

void Scene::FlushDestroys() {
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Taken out first, so that hooks can queue more without disturbing the walk; the outer
        // loop picks those up.
        auto objects = std::move(pendingObjects_);
        auto components = std::move(pendingComponents_);
        pendingObjects_.clear();
        pendingComponents_.clear();
        for (auto& c : components)
            if (c) DestroyComponentNow(*c);
        for (auto& o : objects)
            if (o) DestroyNow(*o);
    }
    Compact();
}

void Scene::DestroyComponentNow(Component& c) {
    auto keep = c.shared_from_this();
    c.RunDisable();
    c.RunDestroy();
    if (c.owner_) c.owner_->DetachComponent(c);
}

void Scene::RunDestroyHooks(GameObject& object) {
    for (auto& c : std::vector(object.components_)) c->RunDestroy();
    object.destroyed_ = true;
    for (auto& child : object.transform_->ChildrenSnapshot()) RunDestroyHooks(*child);
}

// The hooks mark the whole tree destroyed, so a child queued after its parent returns at the first
// check. `keep` holds the object once the sibling list lets go of it.
void Scene::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    auto keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
    object.pendingDestroy_ = true;
    object.RefreshActive();  // OnDisable for the whole tree first
    RunDestroyHooks(object);
    if (object.scene_) {
        auto& siblings = object.transform_->SiblingList();
        std::erase(siblings, keep);
    }
    object.SetScene(nullptr);
}

void Scene::Clear(bool keepSurvivors) {
    // Walks a copy because DestroyNow erases from roots_.
    for (auto& root : std::vector(roots_))
        if (!(keepSurvivors && root->dontDestroyOnLoad_)) DestroyNow(*root);
    pendingObjects_.clear();
    pendingComponents_.clear();
    Compact();
}

void Scene::Compact() {
    std::erase_if(live_, [](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c->destroyed_;
    });
}

}  // namespace engine
