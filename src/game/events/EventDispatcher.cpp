/*
 * Delivers events synchronously, first to the session's observers and then tier by tier to the
 * registered handlers. Handler lists are never changed in place: registering and removing build a
 * new list and swap it in, so a post under way keeps walking the one it took. The live flag is
 * shared by the old and new lists and carries a removal into that walk.
 */
#include "game/events/EventDispatcher.h"

#include <algorithm>

#include "game/events/Session.h"

namespace game {
namespace {

// Who watches this session's posts, by the token each was given.
struct PostObservers {
    std::vector<std::pair<int, EventDispatcher::PostObserver>> list;
    int next = 1;
};

std::vector<std::pair<int, EventDispatcher::PostObserver>>& Observers() {
    return Session<PostObservers>().list;
}

void PostTier(EventDispatcher::Table& table, EventID id, const EventParam& param) {
    auto it = table.find(id);
    if (it == table.end()) return;
    // Holding the list keeps it alive while handlers swap in another. The iterator must not be
    // used once handlers run, since they may change the table.
    std::shared_ptr<const EventDispatcher::HandlerList> list = it->second;
    if (list->empty()) {
        // Removing the last handler leaves an empty list behind; the next post drops it here.
        table.erase(it);
        return;
    }
    for (const auto& registered : *list)
        if (registered->live) registered->handler(param);
}

}  // namespace

EventDispatcher::Table* EventDispatcher::TableFor(EventType tier) {
    switch (tier) {
        case EventType::Early:
            return &_earlyListeners;
        case EventType::Normal:
            return &_normalListeners;
        case EventType::Late:
            return &_lateListeners;
    }
    return nullptr;
}

const EventDispatcher::Table& EventDispatcher::Listeners(EventType tier) const {
    return *const_cast<EventDispatcher*>(this)->TableFor(tier);
}

void EventDispatcher::RegisterListener(EventID eventID, EventHandler callback,
                                       EventType eventType) {
    Table* table = TableFor(eventType);
    if (!table) return;
    auto& slot = (*table)[eventID];
    // Copies only the pointers, so both lists share the same registrations and their live flags.
    auto copy = slot ? std::make_shared<HandlerList>(*slot) : std::make_shared<HandlerList>();
    copy->push_back(std::make_shared<Registered>(Registered{std::move(callback)}));
    slot = std::move(copy);
}

void EventDispatcher::PostEvent(EventID eventID, const EventParam& param) {
    // Loops over a copy, so an observer may add or remove observers while it runs.
    for (auto& [token, observer] : std::vector(Observers())) observer(eventID, param);
    PostTier(_earlyListeners, eventID, param);
    PostTier(_normalListeners, eventID, param);
    PostTier(_lateListeners, eventID, param);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventHandler& callback) {
    for (Table* table : {&_earlyListeners, &_normalListeners, &_lateListeners}) {
        auto it = table->find(eventID);
        if (it == table->end()) continue;
        const HandlerList& list = *it->second;
        // Searches from the back, so of several equal registrations the newest goes first, at most
        // one per tier.
        auto last = std::find_if(list.rbegin(), list.rend(), [&](const auto& registered) {
            return registered->handler == callback;
        });
        if (last == list.rend()) continue;
        (*last)->live = false;
        auto copy = std::make_shared<HandlerList>(list);
        // Turns the reverse position into a forward one: for a match at index 2 of 3 the distance
        // to rend is 3, less 1 gives 2.
        copy->erase(copy->begin() + (std::distance(last, list.rend()) - 1));
        it->second = std::move(copy);
    }
}

void EventDispatcher::ClearAllListener() {
    for (Table* table : {&_earlyListeners, &_normalListeners, &_lateListeners}) {
        // Marked dead before the tables are cleared, because a running post may still hold one of
        // these lists.
        for (auto& [id, list] : *table)
            for (const auto& registered : *list) registered->live = false;
        table->clear();
    }
}

int EventDispatcher::AddPostObserver(PostObserver observer) {
    PostObservers& observers = Session<PostObservers>();
    observers.list.emplace_back(observers.next, std::move(observer));
    return observers.next++;
}

void EventDispatcher::RemovePostObserver(int token) {
    std::erase_if(Observers(), [token](const auto& e) { return e.first == token; });
}

}  // namespace game
