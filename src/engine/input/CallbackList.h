#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A list of listeners that may add or remove listeners while it calls them: a listener
// removed during a call is not called afterwards, one added during a call waits for the
// next. Listeners are removed by the id Add gave.
template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        auto e = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), true});
        entries_.push_back(e);
        return e->id;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) {
            if (e->id != id) return false;
            e->live = false;
            return true;
        });
    }
    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->fn(args...);
    }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        int id;
        Fn fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
