#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/data/Fields.h"

namespace engine {

// What the prefab loader and Instantiate know of one component type.
struct ComponentType {
    std::string name;
    std::function<std::shared_ptr<Component>()> create;
    std::function<bool(const Json&, Component&, LoadContext&)> load;
    std::function<void(const Component&, Component&, CopyContext&)> copy;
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

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const Component& c) const;

private:
    std::unordered_map<std::string, ComponentType> byName_;
    std::unordered_map<std::type_index, ComponentType> byType_;
};

}  // namespace engine
