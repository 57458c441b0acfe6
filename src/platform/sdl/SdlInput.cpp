/*
 * Turns SDL's waiting mouse and touch events into calls on the engine's input. Pump works out how
 * the window maps onto the play area for this frame, then drains the queue one range of event
 * types at a time and hands each event to Handle. Handle converts the position with that mapping
 * and decides whether the event counts. Touches also go through fingerIds_, which a press inside
 * the play area fills and the release empties, so moves and releases of other fingers are ignored.
 */
#include "platform/sdl/SdlInput.h"

#include <array>
#include <cstring>
#include <optional>

#include "engine/input/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

using engine::Vec2;

std::optional<engine::MouseButton> ButtonOf(Uint8 sdl) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            return engine::MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return engine::MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return engine::MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

bool IsPhone() {
    // Asked once and kept, as the platform cannot change while the program runs.
    static const bool phone = [] {
        const char* p = SDL_GetPlatform();
        return std::strcmp(p, "Android") == 0 || std::strcmp(p, "iOS") == 0;
    }();
    return phone;
}

}  // namespace

void SdlInput::Pump(engine::Input& input, const SdlWindow& window) {
    SDL_Renderer* renderer = window.renderer();
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(SDL_RenderGetWindow(renderer), &ww, &wh);
    // If the output size is unknown, window units and output pixels are taken to be the same.
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0) ow = ww, oh = wh;
    ViewportMapping map = ViewportMapping::Of(ww, wh, ow, oh, window.PlayArea());
    input.isPhone(IsPhone());
    input.viewportSize({static_cast<float>(map.playArea.w), static_cast<float>(map.playArea.h)});

    // SDL_PeepEvents only looks at the queue, so the system's new events have to be gathered into
    // it first.
    SDL_PumpEvents();
    constexpr std::array<std::pair<Uint32, Uint32>, 2> kRanges{
        {{SDL_MOUSEMOTION, SDL_MOUSEWHEEL}, {SDL_FINGERDOWN, SDL_FINGERMOTION}}};
    std::array<SDL_Event, 64> batch;
    for (auto [first, last] : kRanges) {
        int n;
        // Repeats until a batch comes back empty: 150 waiting events arrive as 64, 64 and 22. An
        // error gives a negative count and ends the loop too. Events outside the two ranges stay
        // queued.
        while ((n = SDL_PeepEvents(batch.data(), static_cast<int>(batch.size()), SDL_GETEVENT,
                                   first, last)) > 0)
            for (int i = 0; i < n; ++i) Handle(batch[i], input, map);
    }
    SDL_Keymod mods = SDL_GetModState();
    input.Modifiers({.ctrl = (mods & KMOD_CTRL) != 0,
                     .shift = (mods & KMOD_SHIFT) != 0,
                     .alt = (mods & KMOD_ALT) != 0});
}

bool SdlInput::Handle(const SDL_Event& e, engine::Input& input, const ViewportMapping& map) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.MouseMove(map.FromWindow(Vec2(e.motion.x, e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            auto button = ButtonOf(e.button.button);
            // Made-up and unknown buttons still return true, as they are mouse events and are
            // dealt with by being dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || !button) return true;
            Vec2 p = map.FromWindow(Vec2(e.button.x, e.button.y));
            // A release counts wherever it happens, so a drag that ends on a bar does not leave
            // the button held. Only a press has to be inside.
            if (e.type == SDL_MOUSEBUTTONUP)
                input.MouseUp(*button, p);
            else if (map.Inside(p))
                input.MouseDown(*button, p);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.Wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                        : e.wheel.preciseY);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            Vec2 p = map.FromNormalised(Vec2(e.tfinger.x, e.tfinger.y));
            if (e.type == SDL_FINGERDOWN) {
                if (map.Inside(p)) input.TouchDown(FingerId(e.tfinger.fingerId), p);
                return true;
            }
            auto it = fingerIds_.find(e.tfinger.fingerId);
            if (it == fingerIds_.end()) return true;  // went down on a bar
            if (e.type == SDL_FINGERMOTION) {
                input.TouchMove(it->second, p);
            } else {
                input.TouchUp(it->second, p);
                // Forgotten after the release is sent, so the next touch gets a new id even if SDL
                // uses the same number again.
                fingerIds_.erase(it);
            }
            return true;
        }
        default:
            return false;
    }
}

std::int64_t SdlInput::FingerId(SDL_FingerID sdl) {
    // A second down of a finger still held keeps its id: the engine reads it as a lost up.
    auto [it, added] = fingerIds_.try_emplace(sdl, nextFingerId_);
    // An id is used up only when the finger was not yet known.
    if (added) ++nextFingerId_;
    return it->second;
}

}  // namespace platform
