/*
 * Turns events that arrive at any moment into a state that holds still for a whole frame. The feed
 * methods announce an event to listeners at once and then store it as pending; NewFrame moves the
 * pending data into the readable state. Touch and mouse events go through a queue and may be put
 * off to a later frame, while wheel, modifiers and keys are taken over whole. Feed sends recorded
 * events back through the same feed methods, so a replay follows the path of live input.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
constexpr std::int64_t kMouseChannel = -1;  // touch ids are the OS's; the mouse has its own
}

// Fires while the event is being fed, not when NewFrame applies it, so a listener sees the order
// of arrival even for events that are later held back.
void Input::Announce(RecordedEvent::Kind kind, std::int64_t id, Vec2 position) {
    onEventFed.Invoke({.kind = kind, .id = id, .position = position});
}

void Input::TouchDown(std::int64_t id, Vec2 p) {
    Announce(RecordedEvent::Kind::TouchDown, id, p);
    pending_.push_back({Kind::TouchDown, id, p});
}
void Input::TouchMove(std::int64_t id, Vec2 p) {
    Announce(RecordedEvent::Kind::TouchMove, id, p);
    pending_.push_back({Kind::TouchMove, id, p});
}
void Input::TouchUp(std::int64_t id, Vec2 p) {
    Announce(RecordedEvent::Kind::TouchUp, id, p);
    pending_.push_back({Kind::TouchUp, id, p});
}
void Input::TouchCancel(std::int64_t id) {
    Announce(RecordedEvent::Kind::TouchCancel, id, {});
    pending_.push_back({Kind::TouchCancel, id, {}});
}
void Input::MouseMove(Vec2 p) {
    Announce(RecordedEvent::Kind::MouseMove, 0, p);
    pending_.push_back({Kind::MouseMove, 0, p});
}
void Input::MouseDown(MouseButton b, Vec2 p) {
    Announce(RecordedEvent::Kind::MouseDown, static_cast<int>(b), p);
    pending_.push_back({Kind::MouseDown, static_cast<int>(b), p});
}
void Input::MouseUp(MouseButton b, Vec2 p) {
    Announce(RecordedEvent::Kind::MouseUp, static_cast<int>(b), p);
    pending_.push_back({Kind::MouseUp, static_cast<int>(b), p});
}
void Input::Wheel(float delta) {
    onEventFed.Invoke({.kind = RecordedEvent::Kind::Wheel, .amount = delta});
    // Steps add up until the next frame: two turns of 1 and one of -1 read as 1.
    pendingWheel_ += delta;
}
void Input::Modifiers(KeyModifiers mods) {
    // Only a change is announced, so reporting the same modifiers repeatedly adds nothing to a
    // recording. Ctrl with alt is sent as 1 | 4 = 5, which Feed unpacks again.
    if (!(mods == pendingModifiers_))
        onEventFed.Invoke({.kind = RecordedEvent::Kind::Modifiers,
                           .id = (mods.ctrl ? 1 : 0) | (mods.shift ? 2 : 0) | (mods.alt ? 4 : 0)});
    pendingModifiers_ = mods;
}
void Input::Back() {
    onEventFed.Invoke({.kind = RecordedEvent::Kind::KeyDown, .key = "Escape"});
    pendingBack_ = true;
}

void Input::Key(std::string_view name) {
    onEventFed.Invoke({.kind = RecordedEvent::Kind::KeyDown, .key = std::string(name)});
    pendingKeys_.emplace_back(name);
}

bool Input::keyPressed(std::string_view name) const {
    return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

void Input::Feed(const RecordedEvent& e) {
    using K = RecordedEvent::Kind;
    // Only meaningful for the two mouse button kinds; for the others the id is something else and
    // this value goes unused.
    auto button = static_cast<MouseButton>(e.id);
    switch (e.kind) {
        case K::TouchDown:
            return TouchDown(e.id, e.position);
        case K::TouchMove:
            return TouchMove(e.id, e.position);
        case K::TouchUp:
            return TouchUp(e.id, e.position);
        case K::TouchCancel:
            return TouchCancel(e.id);
        case K::MouseMove:
            return MouseMove(e.position);
        case K::MouseDown:
            return MouseDown(button, e.position);
        case K::MouseUp:
            return MouseUp(button, e.position);
        case K::Wheel:
            return Wheel(e.amount);
        case K::Modifiers:
            return Modifiers(
                {.ctrl = (e.id & 1) != 0, .shift = (e.id & 2) != 0, .alt = (e.id & 4) != 0});
        case K::KeyDown:
            // Back announces itself as this key, so it has to return to Back here; through Key it
            // would set keyPressed but not backPressed.
            if (e.key == "Escape") return Back();
            return Key(e.key);
        case K::KeyUp:
            onEventFed.Invoke(e);
            return;
    }
}

const Touch* Input::FindTouch(std::int64_t id) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](auto& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

Touch* Input::Find(std::int64_t id) {
    return const_cast<Touch*>(FindTouch(id));
}

void Input::NewFrame() {
    // A finished touch stays readable for the frame it ended in and goes here, before the queue
    // runs, so that a waiting down with the same id finds its place free.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    // Only the one-frame edges are cleared; held lasts until an up is applied.
    for (ButtonState& b : buttons_) b.down = b.up = false;
    wheel_ = pendingWheel_;
    back_ = std::exchange(pendingBack_, false);
    keys_ = std::exchange(pendingKeys_, {});
    pendingWheel_ = 0;
    modifiers_ = pendingModifiers_;

    // Once a touch (or the mouse) has to wait, everything after it on the same channel
    // waits too, so its events keep their order.
    std::vector<Event> later;
    std::vector<std::int64_t> waiting;
    for (const Event& e : pending_) {
        bool mouse =
            e.kind == Kind::MouseMove || e.kind == Kind::MouseDown || e.kind == Kind::MouseUp;
        // All mouse buttons share one channel, as they share one position. The separate number
        // keeps button 0 from being mixed up with touch 0.
        std::int64_t channel = mouse ? kMouseChannel : e.id;
        bool blocked = std::find(waiting.begin(), waiting.end(), channel) != waiting.end();
        // A blocked event is not even tried. If touch 7 goes down, moves and lifts within one
        // frame, the down and the move apply now and the up is kept; next frame the touch turns
        // stationary and the up ends it.
        if (blocked || !(mouse ? ApplyMouse(e) : ApplyTouch(e))) {
            later.push_back(e);
            if (!blocked) waiting.push_back(channel);
        }
    }
    pending_ = std::move(later);
}

bool Input::ApplyTouch(const Event& e) {
    Touch* t = Find(e.id);
    switch (e.kind) {
        case Kind::TouchDown:
            if (t) {
                // A second down for a finger we hold: its up was lost. End it now and
                // start the new one next frame.
                if (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled)
                    t->phase = TouchPhase::Ended;
                return false;
            }
            touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
            return true;
        case Kind::TouchMove:
            if (!t || e.position == t->position) return true;  // unknown or no change
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
            t->delta += e.position - t->position;
            t->position = e.position;
            // A touch that began this frame keeps Began though it moved, or readers would miss the
            // down.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        case Kind::TouchUp:
        case Kind::TouchCancel:
            if (!t) return true;  // an up for a finger we never saw down
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
                t->phase == TouchPhase::Canceled)
                return false;
            // The last stretch up to the lift still counts as movement. A cancel carries no real
            // position, so the touch stays where it was.
            if (e.kind == Kind::TouchUp && e.position != t->position) {
                t->delta += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        default:
            return true;
    }
}

bool Input::ApplyMouse(const Event& e) {
    mousePresent_ = true;
    if (e.kind == Kind::MouseMove) {
        mousePosition_ = e.position;
        return true;
    }
    // The id indexes three button states, so it must be 0 to 2.
    ButtonState& b = buttons_[static_cast<std::size_t>(e.id)];
    if (e.kind == Kind::MouseDown) {
        if (b.down || b.up) return false;  // one change a frame
        if (b.held) {                      // its up was lost: release now, press next frame
            b.held = false;
            b.up = true;
            return false;
        }
        mousePosition_ = e.position;
        b.held = b.down = true;
        return true;
    }
    if (!b.held && !b.down) return true;  // an up without a down
    // Pressed in this very frame: the up waits so that the press is seen first.
    if (b.down) return false;
    mousePosition_ = e.position;
    b.held = false;
    b.up = true;
    return true;
}

}  // namespace engine
