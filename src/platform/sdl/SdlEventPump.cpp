/*
 * Turns SDL events into calls on the engine. Pump empties the queue, offers each event to the
 * window first and translates what the window leaves: quit requests, key presses, pausing and
 * focus. The last pause and focus states are members, so they carry over from one call to the next
 * and repeated events are dropped.
 */
#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

// The keys the game listens to besides the back key: F9 (the house ads' fill), the arrows
// and page keys (turning pages).
const char* KeyName(SDL_Keycode key) {
    // Null means the key has no name here and is not passed on.
    switch (key) {
        case SDLK_F9:
            return "F9";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_PAGEUP:
            return "PageUp";
        case SDLK_PAGEDOWN:
            return "PageDown";
        default:
            return nullptr;
    }
}

}  // namespace

void SdlEventPump::Pump(engine::Engine& engine, SdlWindow& window) {
    // Going to the background and being minimised share this one state. If both events arrive for
    // one change, the second finds paused_ already set and the engine is paused once.
    auto pause = [&](bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        engine.Pause(paused);
    };
    // focused_ starts as true, so a focus gained event at startup passes nothing on.
    auto focus = [&](bool focused) {
        if (focused == focused_) return;
        focused_ = focused;
        engine.Focus(focused);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // An event the window has handled goes no further, so its keys do not reach the game as
        // well.
        if (window.Handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_KEYDOWN:
                // A key held down sends repeats; only the first press counts, so holding an arrow
                // gives one Key call.
                if (e.key.repeat) break;
                // Neither of these keys has an entry in KeyName, so they give Back and no Key.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    engine.input().raw.Back();
                // Through the input, so a recording keeps it.
                if (const char* name = KeyName(e.key.keysym.sym)) engine.input().raw.Key(name);
                break;
            case SDL_APP_DIDENTERBACKGROUND:
                pause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL also sends SDL_QUIT when the last window closes, so one close can
                        // request quitting twice.
                        engine.RequestQuit();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        pause(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focus(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
