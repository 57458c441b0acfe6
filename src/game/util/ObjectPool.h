#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/util/StartupPool.h"

namespace game {

// Keeps inactive copies of templates for reuse. A copy is either waiting in its
// template's pool, out in use (spawned), or destroyed. Handing back a copy the pool did
// not make destroys it. All operations act on the scene's one pool.
class ObjectPool : public engine::Component {
public:
    using GameObject = engine::GameObject;
    using Transform = engine::Transform;
    using Vec3 = engine::Vec3;

    StartupPoolMode startupPoolMode = StartupPoolMode::WhenStarted;
    std::vector<StartupPool> startupPools;

    // The registered pool, else the first in the scene, else a new "ObjectPool" object.
    static ObjectPool& instance();

    static void CreateStartupPools();
    static void CreatePool(GameObject* prefab, int initialPoolSize = 0);

    // `parent` none: the scene root. Position and rotation are local; scale becomes 1.
    static GameObject* Spawn(GameObject* prefab, Transform* parent, Vec3 position,
                             Vec3 rotation = {});
    static GameObject* Spawn(GameObject* prefab, Vec3 position, Vec3 rotation = {}) {
        return Spawn(prefab, nullptr, position, rotation);
    }
    static GameObject* Spawn(GameObject* prefab, Transform* parent = nullptr) {
        return Spawn(prefab, parent, {}, {});
    }

    static void Recycle(GameObject* obj);
    static void Recycle(GameObject* obj, GameObject* prefab);
    static void RecycleAll(GameObject* prefab);
    static void RecycleAll();

    static bool IsSpawned(const GameObject* obj);
    // The template `copy` was spawned from while it is out in use, else none.
    static GameObject* PrefabOf(const GameObject* copy);
    static int CountPooled(const GameObject* prefab);
    static int CountSpawned(const GameObject* prefab);
    static int CountAllPooled();
    static std::vector<GameObject*> GetPooled(const GameObject* prefab,
                                              std::vector<GameObject*>* list = nullptr,
                                              bool appendList = false);
    static std::vector<GameObject*> GetSpawned(const GameObject* prefab,
                                               std::vector<GameObject*>* list = nullptr,
                                               bool appendList = false);
    static std::vector<GameObject*> GetPooledByName(std::string_view name);
    // After 0.05 s: destroys pooled objects and forgets pools whose name contains `name`.
    static void RemovePooledByName(std::string name);
    // A page going away takes its pools with it: destroys the waiting copies of every
    // template at or under `root` and forgets those pools, and forgets copies out in use
    // that are gone, lie under `root`, or come from such a template.
    static void RemovePoolsUnder(const Transform& root);

    static void Describe(engine::Fields<ObjectPool>& f) {
        f("startupPoolMode", &ObjectPool::startupPoolMode)("startupPools",
                                                           &ObjectPool::startupPools);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Pool {
        engine::Ref<GameObject> prefab;
        std::deque<engine::Ref<GameObject>> copies;  // oldest handed back first
    };
    struct Spawned {
        engine::Ref<GameObject> copy;
        engine::Ref<GameObject> prefab;
    };

    Pool* FindPool(const GameObject* prefab);
    static void RecycleMatching(const GameObject* prefab, bool everyTemplate);
    void DoCreateStartupPools();
    engine::Routine RemoveByName(std::string name);

    std::unordered_map<const GameObject*, Pool> pooledObjects;
    std::unordered_map<const GameObject*, Spawned> spawnedObjects;
    bool startupPoolsCreated = false;
};

}  // namespace game
