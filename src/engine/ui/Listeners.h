#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Callbacks an interface element calls, in the order they were added. A listener may add
// or remove listeners (itself included) while it runs; the change counts from the next
// call. Listeners are code, not data: Instantiate does not copy them.
template <class... A>
class Listeners {
public:
    // Gives an id for RemoveListener.
    int AddListener(std::function<void(A...)> f) {
        entries_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    void Invoke(A... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) e.f(args...);
    }

private:
    struct Entry {
        int id;
        std::function<void(A...)> f;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace engine
