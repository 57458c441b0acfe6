#include "platform/sdl/SdlEventPump.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

void SdlEventPump::Pump(engine::Engine& engine, SdlWindow& window) {
    auto pause = [&](bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        engine.Pause(paused);
    };
    auto focus = [&](bool focused) {
        if (focused == focused_) return;
        focused_ = focused;
        engine.Focus(focused);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (window.Handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    engine.input().raw.Back();
                // Through the input, so a recording keeps it.
                if (e.key.keysym.sym == SDLK_F9) engine.input().raw.Key("F9");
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
