#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/events/EventParam.h"

namespace game {

// A bus handler: a receiver and one of its operations. Two handlers are equal when they
// call the same operation on the same receiver, so a component can remove a handler by
// building an equal one again. A handler whose component is gone does nothing.
class EventHandler {
public:
    using Fn = std::function<void(const EventParam&)>;

    template <class T>
    static EventHandler Of(T* receiver, void (T::*method)(const EventParam&)) {
        EventHandler h;
        h.receiver_ = receiver;
        h.key_.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            h.fn_ = [ref = engine::Ref<T>(receiver), method](const EventParam& p) {
                if (T* r = ref.Get()) (r->*method)(p);
            };
        } else {
            h.fn_ = [receiver, method](const EventParam& p) { (receiver->*method)(p); };
        }
        return h;
    }

    void operator()(const EventParam& p) const {
        if (fn_) fn_(p);
    }
    bool operator==(const EventHandler& o) const {
        return receiver_ == o.receiver_ && key_ == o.key_;
    }

private:
    const void* receiver_ = nullptr;
    std::string key_;
    Fn fn_;
};

}  // namespace game
