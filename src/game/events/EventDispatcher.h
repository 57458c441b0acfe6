#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/events/EventHandler.h"
#include "game/events/EventID.h"
#include "game/events/EventParam.h"
#include "game/events/LazySingleton.h"

namespace game {

// The game's one channel between components: a post calls, at once and in order, every
// handler registered for the id (tier Early, then Normal, then Late). Each tier's list is
// taken before its handlers run, so a handler registered while posting is first called by
// a later tier or post; a handler removed while posting is not called again. A handler's
// failure reaches the poster.
class EventDispatcher : public LazySingleton<EventDispatcher> {
public:
    // A registration; `live` goes false when it is removed, even in a list being posted.
    struct Registered {
        EventHandler handler;
        bool live = true;
    };
    using HandlerList = std::vector<std::shared_ptr<Registered>>;
    using Table = std::unordered_map<EventID, std::shared_ptr<const HandlerList>>;

    void RegisterListener(EventID eventID, EventHandler callback,
                          EventType eventType = EventType::Normal);
    void PostEvent(EventID eventID, const EventParam& param = {});
    void RemoveListener(EventID eventID, const EventHandler& callback);
    void ClearAllListener();

    // Tests and tools watch every post of the session here; the game itself never does.
    using PostObserver = std::function<void(EventID, const EventParam&)>;
    static int AddPostObserver(PostObserver observer);
    static void RemovePostObserver(int token);

    const Table& Listeners(EventType tier) const;

private:
    Table* TableFor(EventType tier);

    Table _earlyListeners;
    Table _normalListeners;
    Table _lateListeners;
};

}  // namespace game
