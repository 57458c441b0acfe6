#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything a handle can point at: game objects and components.
// Ownership lives in the scene tree; everyone else holds a Ref.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once the object was really destroyed (end of frame, or DestroyImmediate).
    bool IsDestroyed() const { return destroyed_; }

protected:
    bool destroyed_ = false;
};

}  // namespace engine
