/*
 * Turns hand-made SDL events into engine input and checks what a game would read. A
 * ViewportMapping takes window points or touch fractions to play-area pixels, SdlInput::Handle
 * passes the result to Input, and Input shows it after the next NewFrame, which is why the input
 * checks follow one. Each SdlInput test has its own pair of objects, so no finger state carries
 * over.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;
using platform::SdlInput;
using platform::ViewportMapping;

namespace {

// A 600x800 window on a screen with two pixels per point: output 1200x1600, the 9:16
// play area 900x1600 between bars 150 pixels wide.
ViewportMapping HighDpi() {
    return ViewportMapping::Of(600, 800, 1200, 1600, {150, 0, 900, 1600});
}

// Shares its name with the engine's enum: a call finds this function, while the lookup before ::
// skips functions and finds the enum.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(ViewportMapping, WindowPointsAndTouchFractionsLandInThePlayArea) {
    ViewportMapping m = HighDpi();
    // Points are doubled to pixels, then the bar is taken off: 75 * 2 - 150 = 0 and 300 * 2 - 150
    // = 450.
    EXPECT_EQ(m.FromWindow({75, 0}), (Vec2{0, 0}));
    EXPECT_EQ(m.FromWindow({300, 400}), (Vec2{450, 800}));
    EXPECT_EQ(m.FromNormalised({0.5f, 0.5f}), (Vec2{450, 800}));
    EXPECT_TRUE(m.Inside({0, 0}));
    // 70 * 2 - 150 = -10 lies left of the area, and 530 * 2 - 150 = 910 is past its width of 900.
    EXPECT_FALSE(m.Inside(m.FromWindow({70, 400})));   // on the left bar
    EXPECT_FALSE(m.Inside(m.FromWindow({530, 400})));  // on the right bar
}

TEST(SdlInput, MousePressesAreMappedAndBarsAreNoPress) {
    SdlInput sdl;
    Input in;
    ViewportMapping m = HighDpi();
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 20, 400), in, m);  // on a bar
    in.NewFrame();
    EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 400), in, m);
    in.NewFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(in.mousePosition(), (Vec2{450, 800}));
    // The release counts even on a bar, or the button would stay down.
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, 20, 400), in, m);  // released anywhere
    in.NewFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
}

TEST(SdlInput, TouchesCountOnceThoughSdlEchoesThemAsMouse) {
    SdlInput sdl;
    Input in;
    ViewportMapping m = HighDpi();
    sdl.Handle(FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.5f), in, m);
    // SDL marks a mouse event made from a touch with this id; counting it would turn one touch
    // into a touch and a click.
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 400, SDL_TOUCH_MOUSEID), in, m);
    // And a touch SDL made up from the mouse.
    sdl.Handle(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), in, m);
    in.NewFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(in.touches()[0].position, (Vec2{450, 800}));
}

TEST(SdlInput, FingerIdsAreSmallStableAndKeptForARepeatedDown) {
    SdlInput sdl;
    Input in;
    ViewportMapping m = HighDpi();
    sdl.Handle(FingerEvent(SDL_FINGERDOWN, 0x7fff0000ll, 0.5f, 0.5f), in, m);
    in.NewFrame();
    std::int64_t id = in.touches()[0].id;
    EXPECT_GE(id, 0);
    // A second down with no up between: the old touch ends on one frame and the new one begins on
    // the next under the same id, so no frame has to show both phases.
    sdl.Handle(FingerEvent(SDL_FINGERDOWN, 0x7fff0000ll, 0.6f, 0.5f), in, m);
    in.NewFrame();
    EXPECT_EQ(in.FindTouch(id)->phase, TouchPhase::Ended);  // the lost up
    in.NewFrame();
    EXPECT_EQ(in.FindTouch(id)->phase, TouchPhase::Began);
    sdl.Handle(FingerEvent(SDL_FINGERUP, 0x7fff0000ll, 0.6f, 0.5f), in, m);
    sdl.Handle(FingerEvent(SDL_FINGERMOTION, 0x7fff0000ll, 0.7f, 0.5f), in, m);  // stray
    in.NewFrame();
    EXPECT_EQ(in.FindTouch(id)->phase, TouchPhase::Ended);
}

TEST(SdlInput, ATouchThatLandsOnABarIsIgnoredToTheEnd) {
    SdlInput sdl;
    Input in;
    ViewportMapping m = HighDpi();
    // 0.05 * 1200 - 150 = -90 is on the left bar. The later move to the middle must not start a
    // touch.
    sdl.Handle(FingerEvent(SDL_FINGERDOWN, 5, 0.05f, 0.5f), in, m);
    sdl.Handle(FingerEvent(SDL_FINGERMOTION, 5, 0.5f, 0.5f), in, m);
    sdl.Handle(FingerEvent(SDL_FINGERUP, 5, 0.5f, 0.5f), in, m);
    in.NewFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(SdlInput, WheelFollowsTheFlippedFlag) {
    SdlInput sdl;
    Input in;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(sdl.Handle(e, in, HighDpi()));
    in.NewFrame();
    EXPECT_FLOAT_EQ(in.wheelDelta(), -1.5f);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // A key press is not taken, and the false result tells the caller so.
    EXPECT_FALSE(sdl.Handle(key, in, HighDpi()));
}

}  // namespace
