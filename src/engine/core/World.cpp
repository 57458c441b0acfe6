/*
 * Keeps worlds as a stack: construction makes one current and remembers the previous, destruction
 * restores that one, so nested worlds must end in reverse order.
 */
#include "engine/core/World.h"

#include <cassert>

namespace engine {
namespace {
World* g_current = nullptr;
std::uint64_t g_nextId = 1;
}  // namespace

World::World() : scene_(std::make_unique<Scene>()) {
    previous_ = g_current;
    g_current = this;
    id_ = g_nextId++;
}

World::~World() {
    g_current = previous_;
}

World& World::Current() {
    assert(g_current && "no engine is running: construct an engine (or a test world) first");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

}  // namespace engine
