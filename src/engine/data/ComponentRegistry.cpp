/*
 * Keeps the lookups that loading and copying share: by registered name or key when reading JSON,
 * by C++ type when copying live objects. Results point into the registry's own maps, so
 * registering a type again overwrites what an earlier pointer refers to.
 */
#include "engine/data/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &it->second;
}

// Matches the exact dynamic type: an unregistered class derived from a registered one is not
// found.
const ComponentType* ComponentRegistry::Find(const Component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : &it->second;
}

const TransformKind* ComponentRegistry::FindTransformIn(const Json& object) const {
    // With keys of several kinds present, the map's iteration order decides.
    for (auto& [key, kind] : transformsByKey_)
        if (object.contains(key)) return &kind;
    return nullptr;
}

const TransformKind* ComponentRegistry::FindTransform(const Transform& t) const {
    auto it = transformsByType_.find(std::type_index(typeid(t)));
    return it == transformsByType_.end() ? nullptr : &it->second;
}

}  // namespace engine
