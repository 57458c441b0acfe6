#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/input/InputRecording.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One raw touch as it stands this frame. Positions are viewport pixels of the play area,
// origin top-left, y down.
struct Touch {
    std::int64_t id = 0;
    Vec2 position;
    Vec2 delta;
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    constexpr bool operator==(const KeyModifiers&) const = default;
};

// The raw input of one frame. The backend reports OS events as they come (the feed
// below); at the start of each frame the engine applies them, and the frame's state is
// then readable until the next frame. Each touch and the mouse change phase at most once
// a frame: an up that arrives in the frame of its down waits for the next frame, so a
// quick tap is still seen going down and then up.
class Input {
public:
    // Feed, from the backend or a script, between frames.
    void TouchDown(std::int64_t id, Vec2 position);
    void TouchMove(std::int64_t id, Vec2 position);
    void TouchUp(std::int64_t id, Vec2 position);
    void TouchCancel(std::int64_t id);
    void MouseMove(Vec2 position);
    void MouseDown(MouseButton button, Vec2 position);
    void MouseUp(MouseButton button, Vec2 position);
    // Positive: away from the player (scroll up).
    void Wheel(float delta);
    void Modifiers(KeyModifiers mods);
    // The back key (Escape on a desktop, the system back button on a phone).
    void Back();
    // Any other key, by name ("F9").
    void Key(std::string_view name);
    // Feeds one event in the form a recording keeps it (positions in viewport pixels); a
    // key going up matters to nobody yet and only reaches onEventFed.
    void Feed(const RecordedEvent& e);
    // Every event as it is fed (positions in viewport pixels), so a session's input can
    // be recorded.
    Signal<const RecordedEvent&> onEventFed;
    void isPhone(bool phone) { isPhone_ = phone; }
    void viewportSize(Vec2 size) { viewportSize_ = size; }

    // This frame's state.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(std::int64_t id) const;
    bool GetMouseButton(MouseButton b) const { return Button(b).held; }
    bool GetMouseButtonDown(MouseButton b) const { return Button(b).down; }
    bool GetMouseButtonUp(MouseButton b) const { return Button(b).up; }
    Vec2 mousePosition() const { return mousePosition_; }
    // False until the backend reported a mouse at all.
    bool mousePresent() const { return mousePresent_; }
    float wheelDelta() const { return wheel_; }
    KeyModifiers modifiers() const { return modifiers_; }
    // True in the frame after the back key went down.
    bool backPressed() const { return back_; }
    // Takes this frame's back press: what sits on top (a full-screen ad) answers it and
    // the screens below see none.
    bool TakeBackPress() { return std::exchange(back_, false); }
    // True in the frame after the key `name` went down.
    bool keyPressed(std::string_view name) const;
    // A phone or tablet: touch only, no mouse stand-ins.
    bool isPhone() const { return isPhone_; }
    Vec2 viewportSize() const { return viewportSize_; }

    // Applies what was fed since the last frame. The engine calls this once a frame.
    void NewFrame();

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp };
    struct Event {
        Kind kind;
        std::int64_t id;  // touch id or mouse button
        Vec2 position;
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    const ButtonState& Button(MouseButton b) const { return buttons_[static_cast<int>(b)]; }
    Touch* Find(std::int64_t id);
    void Announce(RecordedEvent::Kind kind, std::int64_t id, Vec2 position);
    // False when the event must wait for the next frame.
    bool ApplyTouch(const Event& e);
    bool ApplyMouse(const Event& e);

    std::vector<Event> pending_;
    std::vector<Touch> touches_;
    std::array<ButtonState, 3> buttons_{};
    Vec2 mousePosition_;
    float wheel_ = 0, pendingWheel_ = 0;
    KeyModifiers modifiers_, pendingModifiers_;
    Vec2 viewportSize_{540, 960};
    bool mousePresent_ = false;
    bool back_ = false, pendingBack_ = false;
    std::vector<std::string> keys_, pendingKeys_;
    bool isPhone_ = false;
};

}  // namespace engine
