#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a game object or component. It reads as empty once its target is
// destroyed, so code can always ask "does it still exist" with `if (ref)`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Weak()) {}

    void Reset(T* target = nullptr) {
        if (!target) {
            ptr_.reset();
            return;
        }
        const Object* base = target;
        auto owner = const_cast<Object*>(base)->weak_from_this().lock();
        // A target nobody owns yet cannot be observed; the handle stays empty.
        ptr_ = owner ? std::shared_ptr<T>(owner, target) : std::shared_ptr<T>();
    }

    T* Get() const {
        T* p = ptr_.lock().get();
        return p && !p->IsDestroyed() ? p : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // The address the handle was made for, even once the target is gone: an identity key.
    const void* Key() const { return ptr_.lock().get(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
