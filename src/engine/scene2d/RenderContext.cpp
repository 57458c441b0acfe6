/*
 * Holds one device pointer for the whole program, with a generation that SetDevice raises on each
 * call, so a caller that remembers the number can tell that the device was set again.
 */
#include "engine/scene2d/RenderContext.h"

namespace engine {
namespace {
struct State {
    RenderDevice* device = nullptr;  // not owned: the backend outlives its registration
    std::uint64_t generation = 1;
};
State& Current() {
    static State s;
    return s;
}
}  // namespace

void RenderContext::SetDevice(RenderDevice* device) {
    Current().device = device;
    ++Current().generation;
}

void RenderContext::ReleaseDevice(const RenderDevice* device) {
    // A device that has already been replaced must not unregister its successor.
    if (Current().device == device) SetDevice(nullptr);
}

RenderDevice* RenderContext::Device() {
    return Current().device;
}

std::uint64_t RenderContext::Generation() {
    return Current().generation;
}

}  // namespace engine
