#pragma once
#include <cassert>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// A string, a class instance or an array.
using Object = std::variant<std::string, ClassObject, ArrayObject>;

// One message: its objects and the root. Values refer to objects by ObjectRef, so the
// document owns everything and a reference never dangles while the document lives.
class Document {
public:
    ObjectRef Add(Object object) {
        objects_.push_back(std::move(object));
        return {static_cast<std::uint32_t>(objects_.size() - 1)};
    }
    // Add without a temporary Object: T is one of its alternatives.
    template <class T>
    ObjectRef Emplace(T&& object) {
        objects_.emplace_back(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(object));
        return {static_cast<std::uint32_t>(objects_.size() - 1)};
    }
    void Reserve(std::size_t objects) { objects_.reserve(objects); }
    bool Contains(ObjectRef ref) const { return ref.index < objects_.size(); }
    const Object& Get(ObjectRef ref) const {
        assert(Contains(ref) && "ObjectRef from another document");
        return objects_[ref.index];
    }
    Object& Get(ObjectRef ref) {
        assert(Contains(ref) && "ObjectRef from another document");
        return objects_[ref.index];
    }
    std::size_t size() const { return objects_.size(); }

    // The object a value refers to when it is of that kind; null otherwise.
    const ClassObject* ClassAt(const Value& value) const { return At<ClassObject>(value); }
    const ArrayObject* ArrayAt(const Value& value) const { return At<ArrayObject>(value); }
    const std::string* StringAt(const Value& value) const { return At<std::string>(value); }

    ObjectRef root;

private:
    template <class T>
    const T* At(const Value& value) const {
        const auto* ref = std::get_if<ObjectRef>(&value);
        return ref && Contains(*ref) ? std::get_if<T>(&objects_[ref->index]) : nullptr;
    }

    std::vector<Object> objects_;
};

}  // namespace engine::nrbf
