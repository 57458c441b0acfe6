#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace engine {

// What the prefab loader and Instantiate know of one component type.
struct ComponentType {
    std::string name;
    std::function<std::shared_ptr<Component>()> create;
    std::function<bool(const Json&, Component&, LoadContext&)> load;
    std::function<void(const Component&, Component&, CopyContext&)> copy;
};

// A kind of transform an object can carry in place of the plain one, asked for in a
// prefab by its key (a RectTransform by "rect"); the children of such an object get it too.
struct TransformKind {
    std::string key;
    std::function<Transform&(GameObject&)> use;  // swaps it in, keeping the placement
    std::function<bool(const Json&, Transform&, LoadContext&)> load;
    std::function<void(const Transform&, Transform&, CopyContext&)> copy;  // its own fields
};

// Component types by name (for prefab files) and by C++ type (for Instantiate).
// The engine registers its own types; the game registers its types at start-up.
class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    template <class T>
    void Register(std::string name) {
        ComponentType t;
        t.name = name;
        t.create = [] { return std::make_shared<T>(); };
        t.load = [](const Json& j, Component& c, LoadContext& ctx) {
            return FieldsOf<T>().LoadObject(j, static_cast<T&>(c), ctx, {"type", "enabled"});
        };
        t.copy = [](const Component& s, Component& d, CopyContext& ctx) {
            FieldsOf<T>().CopyAll(static_cast<const T&>(s), static_cast<T&>(d), ctx);
        };
        byType_[std::type_index(typeid(T))] = t;
        byName_[std::move(name)] = std::move(t);
    }

    template <class T>
    requires std::is_base_of_v<Transform, T>
    void RegisterTransform(std::string key) {
        TransformKind k;
        k.key = std::move(key);
        k.use = [](GameObject& g) -> Transform& { return g.UseTransform<T>(); };
        k.load = [](const Json& j, Transform& t, LoadContext& ctx) {
            return static_cast<T&>(t).Load(j, ctx);
        };
        k.copy = [](const Transform& s, Transform& d, CopyContext& ctx) {
            FieldsOf<T>().CopyAll(static_cast<const T&>(s), static_cast<T&>(d), ctx);
        };
        transformsByType_[std::type_index(typeid(T))] = k;
        transformsByKey_[k.key] = std::move(k);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const Component& c) const;
    // The kind asked for by one of the keys of a prefab object, or none.
    const TransformKind* FindTransformIn(const Json& object) const;
    // The registered kind of `t`, or none for a plain transform.
    const TransformKind* FindTransform(const Transform& t) const;

private:
    std::unordered_map<std::string, ComponentType> byName_;
    std::unordered_map<std::type_index, ComponentType> byType_;
    std::unordered_map<std::string, TransformKind> transformsByKey_;
    std::unordered_map<std::type_index, TransformKind> transformsByType_;
};

}  // namespace engine
