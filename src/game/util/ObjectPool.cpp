/*
 * Lends out copies of templates and takes them back, so that Spawn can reuse one instead of
 * instantiating. Two tables hold the state: pooledObjects maps a template to its waiting copies,
 * spawnedObjects maps a copy in use to its template. Spawn moves a copy from the first to the
 * second, and Recycle moves it back. Both are keyed by bare address, so a hit counts only if the
 * stored Ref still gives that object. A template needs CreatePool before Spawn for its copies to
 * be tracked.
 */
#include "game/util/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/loop/Engine.h"
#include "game/events/Session.h"

namespace game {
using engine::GameObject;
using engine::Ref;

ObjectPool& ObjectPool::instance() {
    Ref<ObjectPool>& live = Live<ObjectPool>();
    if (ObjectPool* p = live.Get()) return *p;
    ObjectPool* found = nullptr;
    engine::Engine::Current().scene().ForEachComponent([&found](engine::Component& c) {
        if (!found) found = dynamic_cast<ObjectPool*>(&c);
    });
    if (!found) found = &GameObject::Create("ObjectPool").AddComponent<ObjectPool>();
    live.Reset(found);
    return *found;
}

void ObjectPool::Awake() {
    // Registered first, because CreatePool reaches the pool through instance(). A pool that wakes
    // later takes over the registration.
    Live<ObjectPool>().Reset(this);
    if (startupPoolMode == StartupPoolMode::WhenCreated) DoCreateStartupPools();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::WhenStarted) DoCreateStartupPools();
}

void ObjectPool::CreateStartupPools() {
    instance().DoCreateStartupPools();
}

void ObjectPool::DoCreateStartupPools() {
    if (startupPoolsCreated) return;
    // Set before filling and shared by Awake, Start and CreateStartupPools, so the list is worked
    // through once. An entry repeating a template adds nothing, as CreatePool leaves an existing
    // pool alone.
    startupPoolsCreated = true;
    for (auto& p : startupPools) CreatePool(p.prefab.Get(), p.size);
}

// The pointer survives other pools being added, since unordered_map doesn't move its elements;
// erasing this pool ends it.
ObjectPool::Pool* ObjectPool::FindPool(const GameObject* prefab) {
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) return nullptr;
    // A template that is gone leaves a stale entry; its address may be reused.
    if (it->second.prefab.Get() != prefab) {
        pooledObjects.erase(it);
        return nullptr;
    }
    return &it->second;
}

void ObjectPool::CreatePool(GameObject* prefab, int initialPoolSize) {
    ObjectPool& pool = instance();
    if (!prefab || pool.FindPool(prefab)) return;
    Pool& p = pool.pooledObjects[prefab];
    p.prefab.Reset(prefab);
    // A size of 0 still registers the template, which makes Spawn track its copies and Recycle
    // keep them.
    if (initialPoolSize <= 0) return;
    bool wasActive = prefab->activeSelf();
    // Copied while switched off so that the waiting copies come out inactive; the template's own
    // state is put back afterwards.
    prefab->SetActive(false);
    while (static_cast<int>(p.copies.size()) < initialPoolSize)
        p.copies.emplace_back(engine::Instantiate(*prefab, &pool.transform()));
    prefab->SetActive(wasActive);
}

GameObject* ObjectPool::Spawn(GameObject* prefab, Transform* parent, Vec3 position, Vec3 rotation) {
    if (!prefab) return nullptr;
    ObjectPool& pool = instance();
    Pool* p = pool.FindPool(prefab);
    GameObject* copy = nullptr;
    // Skips copies that were destroyed while waiting. With the pool used up, or none for this
    // template, a new copy is made.
    while (p && !p->copies.empty() && !copy) {
        copy = p->copies.front().Get();
        p->copies.pop_front();
    }
    if (!copy) copy = &engine::Instantiate(*prefab, parent);
    Transform& t = copy->transform();
    t.SetParent(parent, false);
    t.localPosition(position);
    t.localEulerAngles(rotation);
    t.localScale(Vec3::One());
    copy->SetActive(true);
    // Without a pool the copy stays untracked, and Recycle will destroy it. The assignment
    // replaces an entry left under a reused address.
    if (p) pool.spawnedObjects[copy] = {Ref<GameObject>(copy), Ref<GameObject>(prefab)};
    return copy;
}

// A tracked copy goes back to its template's pool; an untracked one is destroyed. That includes a
// copy handed back twice, as the first call removed its entry.
void ObjectPool::Recycle(GameObject* obj) {
    if (!obj) return;
    ObjectPool& pool = instance();
    auto it = pool.spawnedObjects.find(obj);
    if (it != pool.spawnedObjects.end() && it->second.copy.Get() == obj) {
        Recycle(obj, it->second.prefab.Get());
        return;
    }
    if (it != pool.spawnedObjects.end()) pool.spawnedObjects.erase(it);
    if (obj->IsDestroyed()) return;
    obj->transform().SetParent(&pool.transform());
    engine::Destroy(obj);
}

// The caller vouches that obj came from prefab and is not waiting already. Without a pool for
// prefab the object is just parked, inactive, under the pool object.
void ObjectPool::Recycle(GameObject* obj, GameObject* prefab) {
    if (!obj) return;
    ObjectPool& pool = instance();
    if (Pool* p = pool.FindPool(prefab)) p->copies.emplace_back(obj);
    pool.spawnedObjects.erase(obj);
    obj->transform().SetParent(&pool.transform());
    obj->SetActive(false);
}

void ObjectPool::RecycleAll(GameObject* prefab) {
    RecycleMatching(prefab, false);
}

void ObjectPool::RecycleAll() {
    RecycleMatching(nullptr, true);
}

// The flag keeps "every template" apart from a null prefab, which with false matches the copies
// whose template is gone.
void ObjectPool::RecycleMatching(const GameObject* prefab, bool everyTemplate) {
    ObjectPool& pool = instance();
    // Recycling edits the table, so work from a gathered list.
    std::vector<GameObject*> list;
    for (auto& [key, s] : pool.spawnedObjects)
        if (s.copy && (everyTemplate || s.prefab.Get() == prefab)) list.push_back(s.copy.Get());
    for (GameObject* g : list) Recycle(g);
}

bool ObjectPool::IsSpawned(const GameObject* obj) {
    auto& spawned = instance().spawnedObjects;
    auto it = spawned.find(obj);
    return it != spawned.end() && it->second.copy.Get() == obj;
}

ObjectPool::GameObject* ObjectPool::PrefabOf(const GameObject* copy) {
    auto& spawned = instance().spawnedObjects;
    auto it = spawned.find(copy);
    return it != spawned.end() && it->second.copy.Get() == copy ? it->second.prefab.Get() : nullptr;
}

int ObjectPool::CountPooled(const GameObject* prefab) {
    return static_cast<int>(GetPooled(prefab).size());
}

int ObjectPool::CountSpawned(const GameObject* prefab) {
    return static_cast<int>(GetSpawned(prefab).size());
}

int ObjectPool::CountAllPooled() {
    int n = 0;
    for (auto& [key, p] : instance().pooledObjects)
        n += static_cast<int>(std::count_if(p.copies.begin(), p.copies.end(),
                                            [](auto& r) { return static_cast<bool>(r); }));
    return n;
}

// Fills both list and the result: with appendList, a list of a and a pool of b, c give a, b, c in
// both; without it, b, c. The order is the one in which Spawn would take them.
std::vector<GameObject*> ObjectPool::GetPooled(const GameObject* prefab,
                                               std::vector<GameObject*>* list, bool appendList) {
    std::vector<GameObject*> out = list ? *list : std::vector<GameObject*>{};
    if (!appendList) out.clear();
    if (Pool* p = instance().FindPool(prefab))
        for (auto& r : p->copies)
            if (r) out.push_back(r.Get());
    if (list) *list = out;
    return out;
}

std::vector<GameObject*> ObjectPool::GetSpawned(const GameObject* prefab,
                                                std::vector<GameObject*>* list, bool appendList) {
    std::vector<GameObject*> out = list ? *list : std::vector<GameObject*>{};
    if (!appendList) out.clear();
    for (auto& [key, s] : instance().spawnedObjects)
        if (s.prefab.Get() == prefab && s.copy) out.push_back(s.copy.Get());
    if (list) *list = out;
    return out;
}

// Searches the pool object's children, not the table, and by substring, so an empty name matches
// all of them.
std::vector<GameObject*> ObjectPool::GetPooledByName(std::string_view name) {
    std::vector<GameObject*> out;
    Transform& t = instance().transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& g = t.GetChild(i).gameObject();
        if (g.name().find(name) != std::string::npos) out.push_back(&g);
    }
    return out;
}

namespace {
bool IsUnder(const GameObject* obj, const engine::Transform& root) {
    for (const engine::Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (t == &root) return true;
    return false;
}
}  // namespace

// A copy in use outside root whose template lies under it is forgotten but lives on; Recycle later
// destroys it instead of pooling it.
void ObjectPool::RemovePoolsUnder(const Transform& root) {
    ObjectPool& pool = instance();
    std::erase_if(pool.spawnedObjects, [&root](const auto& entry) {
        const Spawned& s = entry.second;
        return !s.copy || s.copy->IsDestroyed() || IsUnder(s.copy.Get(), root) || !s.prefab ||
               IsUnder(s.prefab.Get(), root);
    });
    std::erase_if(pool.pooledObjects, [&root](const auto& entry) {
        const Pool& p = entry.second;
        if (p.prefab && !IsUnder(p.prefab.Get(), root)) return false;
        for (const auto& copy : p.copies)
            if (GameObject* g = copy.Get(); g && !g->IsDestroyed()) engine::Destroy(g);
        return true;
    });
}

void ObjectPool::RemovePooledByName(std::string name) {
    ObjectPool& pool = instance();
    // The name is handed over by value because the routine outlives this call.
    pool.StartCoroutine(pool.RemoveByName(std::move(name)));
}

engine::Routine ObjectPool::RemoveByName(std::string name) {
    co_await engine::WaitSeconds{0.05};
    int realObj = 0;
    for (GameObject* g : GetPooledByName(name)) {
        g->transform().SetParent(nullptr);
        engine::Destroy(g);
        ++realObj;
    }
    int poolObj = 0;
    for (auto it = pooledObjects.begin(); it != pooledObjects.end();) {
        GameObject* prefab = it->second.prefab.Get();
        if (prefab && prefab->name().find(name) != std::string::npos) {
            it = pooledObjects.erase(it);
            ++poolObj;
        } else {
            ++it;
        }
    }
    engine::Log::InfoF("--RemovePooledByName '{}' realObj: {}   poolObj: {}", name, realObj,
                       poolObj);
}

}  // namespace game
