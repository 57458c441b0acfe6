#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Where a load is and what went wrong first. Errors name file, object path and field.
struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string field;
    std::optional<std::string> error;
    // Work that needs the whole tree, such as resolving references by path.
    std::vector<std::function<bool(LoadContext&)>> fixups;
    GameObject* root = nullptr;

    // Records the first failure and gives false, so loaders can `return ctx.Fail(...)`.
    bool Fail(const std::string& message);
    std::string Describe() const;
};

// Maps each object of a copied tree to its copy, so references inside the tree follow.
// Components are found at the same position on the copy, except on objects where one was
// left out: those are listed one by one (none for the one left out).
struct CopyContext {
    std::unordered_map<const GameObject*, GameObject*> copies;
    std::unordered_map<const Component*, Component*> componentCopies;
};

}  // namespace engine
