#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Rect.h"

namespace engine {

// Pictures of part of the scene asked for by code that cannot draw: each is an object's
// subtree alone, its world area `area` drawn into `width` x `height` pixels over
// `background`. Whoever renders the frames serves them after a frame (SceneRenderer::
// ServePictures); `done` then gets the pixels, or an empty buffer when the object is gone
// or the device cannot draw off-screen. Main thread only.
class PictureRequests {
public:
    struct Request {
        Ref<GameObject> subject;
        Rect area;
        int width = 0, height = 0;
        Color background;
        std::function<void(PixelBuffer)> done;
    };

    void Ask(Request request) { waiting_.push_back(std::move(request)); }
    // The requests waiting, handed over once.
    std::vector<Request> Take() { return std::exchange(waiting_, {}); }

private:
    std::vector<Request> waiting_;
};

}  // namespace engine
