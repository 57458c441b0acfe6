/*
 * Lets the pool be used straight from a template or copy, held as its object or as a component.
 * Calls turn their argument into the object with ObjectOf and pass it to ObjectPool, which keeps
 * all the state. Where objects come back, Same or Collect turns them into T again.
 */
#pragma once
#include <type_traits>
#include <vector>

#include "game/util/ObjectPool.h"

namespace game {

// The pool's operations called on a template or copy itself, given as its object or as
// one of its components; the typed forms give the same kind of component on the copy.
namespace ObjectPoolExtensions {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// The const_cast lets one helper serve both the const queries and the calls that need a changeable
// object; ObjectPool's counting and listing functions take it as const again.
template <class T>
GameObject& ObjectOf(T& t) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>)
        return const_cast<GameObject&>(t);
    else
        return t.gameObject();
}

// Null when the copy lacks a T; by then Spawn has already taken the copy into use.
template <class T>
T* Same(GameObject* g) {
    if constexpr (std::is_same_v<T, GameObject>)
        return g;
    else
        return g ? g->template GetComponent<T>() : nullptr;
}

template <class T>
void CreatePool(T& prefab, int initialPoolSize = 0) {
    ObjectPool::CreatePool(&ObjectOf(prefab), initialPoolSize);
}

template <class T>
T* Spawn(T& prefab, Transform* parent, Vec3 position, Vec3 rotation = {}) {
    return Same<T>(ObjectPool::Spawn(&ObjectOf(prefab), parent, position, rotation));
}
template <class T>
T* Spawn(T& prefab, Vec3 position, Vec3 rotation = {}) {
    return Spawn(prefab, nullptr, position, rotation);
}
template <class T>
T* Spawn(T& prefab, Transform* parent = nullptr) {
    return Spawn(prefab, parent, {}, {});
}

template <class T>
void Recycle(T& obj) {
    ObjectPool::Recycle(&ObjectOf(obj));
}
template <class T>
void RecycleAll(T& prefab) {
    ObjectPool::RecycleAll(&ObjectOf(prefab));
}
template <class T>
int CountPooled(const T& prefab) {
    return ObjectPool::CountPooled(&ObjectOf(prefab));
}
template <class T>
int CountSpawned(const T& prefab) {
    return ObjectPool::CountSpawned(&ObjectOf(prefab));
}

// Objects without a T are left out, so the result can be shorter than the counts. Appending is
// done here because the pool's own list parameter holds objects, not T.
template <class T>
std::vector<T*> Collect(const std::vector<GameObject*>& objects, std::vector<T*>* list,
                        bool appendList) {
    std::vector<T*> out = list && appendList ? *list : std::vector<T*>{};
    for (auto* g : objects)
        if (T* t = Same<T>(g)) out.push_back(t);
    if (list) *list = out;
    return out;
}
template <class T>
std::vector<T*> GetSpawned(const T& prefab, std::vector<T*>* list = nullptr,
                           bool appendList = false) {
    return Collect<T>(ObjectPool::GetSpawned(&ObjectOf(prefab)), list, appendList);
}
template <class T>
std::vector<T*> GetPooled(const T& prefab, std::vector<T*>* list = nullptr,
                          bool appendList = false) {
    return Collect<T>(ObjectPool::GetPooled(&ObjectOf(prefab)), list, appendList);
}

}  // namespace ObjectPoolExtensions
}  // namespace game
